// The expression grammar, for expressions the count rules do not decide.
//
//   expression  = disjunction
//   disjunction = conjunction { "-o" conjunction }
//   conjunction = term { "-a" term }
//   term        = "!" term | "(" expression ")" | "-l" string binop operand
//               | operand binop operand | unary-op operand | string
//
// Parsing and evaluation are one pass.  Both operands of "-a" and "-o" are
// always evaluated, left first.
#pragma once

// How deeply groups and negated terms may nest.  Each level costs a few stack
// frames: about 200 bytes in an optimised build, ten times that under
// AddressSanitizer.
inline constexpr int MAX_NESTING_DEPTH = 4096;

// Evaluates the expression at pos and leaves pos at the first token that is
// not part of it (or at the end).  No token left is an error.
int parse_expression();

