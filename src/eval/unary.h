// Unary primaries: file tests, string tests and the terminal test.
#pragma once

// 1 when `token` starts with '-' and a unary operator letter, else 0.  Only
// the first two characters are looked at: callers check that the token is
// exactly two characters long.
int is_unary_op(char const* token);

// Evaluates the unary test at pos, an operator accepted by is_unary_op, and
// moves pos past it and its operand.  Returns 1 or 0; a missing operand or a
// bad descriptor for -t ends the run.
int eval_unary();
