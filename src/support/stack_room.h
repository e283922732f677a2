// How much stack the process has left, for the evaluator's recursion.
#pragma once

#include <cstddef>

// Whether more than `bytes` of stack remain below the caller's frame before
// the stack reaches its size limit.  True when the limit cannot be known:
// an unlimited stack, or no top of the stack to measure from.
bool has_stack_room(std::size_t bytes);
