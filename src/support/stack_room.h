// How much stack the process has left, for the evaluator's recursion.
#pragma once

#include <cstddef>

// The argument vector and the environment the process was started with,
// whose strings the system put at the end of the stack where it began;
// null where there are none (a test that calls the evaluator itself).  Set
// once at start-up, both together, from main's parameters: the environment
// through `environ` would cost the dynamic loader a symbol lookup at every
// start.
extern char const* const* stack_arguments;
extern char const* const* stack_environment;

// Whether more than `bytes` of stack remain beyond the caller's frame, in
// the direction the stack grows, before the stack reaches its size limit.
// True when the limit cannot be known: an unlimited stack, or no argument
// vector to measure from.
bool has_stack_room(std::size_t bytes);
