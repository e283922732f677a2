// Integer operands.
#pragma once

#include <cstdint>

// Reads `text` as a decimal integer: optional blanks (space, tab), an
// optional sign, one or more ASCII digits, optional blanks, nothing else.
// Returns 1 and stores the value in *value (when value is not null), or
// returns 0 and stores 0 when the text is no such integer or its value does
// not fit 64 bits.
int parse_integer(char const* text, std::int64_t* value);
