// Short expressions, decided by their number of tokens.
//
// One to four tokens are judged by their count before the grammar applies,
// which lets operator-like strings such as "!", "(" or "-n" stand as plain
// operands: "-n" alone is a non-empty string, and in "! = x" the "!" is the
// left operand of "=".
#pragma once

// Evaluates the expression of `count` tokens (at least 1, and no more than
// remain) starting at pos.  Counts of five or more go to the grammar, which
// is bounded by the end of the tokens alone.
int evaluate_arguments(int count);
