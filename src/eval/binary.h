// Binary primaries: string, integer and file comparisons.
#pragma once

// 1 when `token` is exactly one of the binary operators, else 0.
int is_binary_op(char const* token);

// How the left operand of a comparison is given: as it stands, or as a
// length marker, "-l" and the string whose length is meant.
enum class left_operand { as_is, length };

// Evaluates the comparison at pos and moves pos past it.  pos stands at the
// left operand, or at the "-l" before it when `left_form` is a length; the
// next token is an operator accepted by is_binary_op and at least one token
// follows the operator.  A "-l" right after the operator is a length marker
// when another token follows it.  Returns 1 or 0; a bad integer operand or a
// length marker with a file operator ends the run.
int eval_binary(left_operand left_form);
