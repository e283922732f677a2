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

#include <cstddef>

// How deeply groups and negated terms may nest.  Each level costs a few stack
// frames: about 200 bytes in an optimised build, ten times that under
// AddressSanitizer.
inline constexpr int MAX_NESTING_DEPTH = 4096;

// Stack that must be left when a level of nesting is entered, for the calls
// below one level: the next level's frames, a file test, or a diagnostic
// through the message catalog.  A smaller stack limit (ulimit -s) ends the
// nesting before MAX_NESTING_DEPTH, with the same diagnostic.
inline constexpr std::size_t NESTING_STACK_RESERVE = 64 * 1024;

// Nesting up to this depth is not measured against the stack: it takes a few
// KiB at most, well inside the reserve, and the usual expression, nested a
// level or two, is spared the system calls that finding the limit takes.
inline constexpr int UNMEASURED_NESTING_DEPTH = 16;

// Evaluates the expression at pos and leaves pos at the first token that is
// not part of it (or at the end).  No token left is an error.
int parse_expression();

// A chain of conjunctions joined by "-o".
int parse_or();

// A chain of terms joined by "-a".
int parse_and();

// One term, with any "!" before it.
int parse_term();
