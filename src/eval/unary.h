// Unary primaries: file tests, string tests and the terminal test.
#pragma once

// 1 when the dash token `token` (is_dash_token, which callers check first)
// names a unary operator, else 0.
int is_unary_op(char const* token);

// Evaluates the unary test at pos, an operator accepted by is_unary_op, and
// moves pos past it and its operand.  Returns 1 or 0; a missing operand or a
// bad descriptor for -t ends the run.
int eval_unary();
