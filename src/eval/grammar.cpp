#include "eval/grammar.h"

#include "eval/binary.h"
#include "eval/count_rules.h"
#include "eval/state.h"
#include "eval/unary.h"
#include "support/diagnostic.h"
#include "support/messages.h"
#include "support/stack_room.h"

#include <cstddef>

namespace {

// Stack that must be left when a level of nesting is entered, for the calls
// below one level: the next level's frames, a file test, or a diagnostic
// through the message catalog.  A smaller stack limit (ulimit -s) ends the
// nesting before MAX_NESTING_DEPTH, with the same diagnostic.
constexpr std::size_t NESTING_STACK_RESERVE = 64 * 1024;

// Nesting up to this depth is not measured against the stack: it takes a few
// KiB at most, well inside the reserve, and the usual expression, nested a
// level or two, is spared the system calls that finding the limit takes.
constexpr int UNMEASURED_NESTING_DEPTH = 16;

void enter_nesting()
{
    ++nesting_depth;
    if (nesting_depth > MAX_NESTING_DEPTH
        || (nesting_depth > UNMEASURED_NESTING_DEPTH
            && !has_stack_room(NESTING_STACK_RESERVE)))
        syntax_error(NESTED_TOO_DEEPLY, nullptr);
}

// The number of tokens from `first` that a group is taken to hold: the
// distance to the first ")" among the next four tokens, or everything to the
// end when there is none.  The first token is never tested, being always
// the group's first operand, and nesting is not counted.
int group_length(int first)
{
    for (int length = 1; length < 4; ++length)
        if (first + length >= token_count || token_is(first + length, ")"))
            return length;
    if (first + 4 < token_count && token_is(first + 4, ")"))
        return 4;
    return token_count - first;
}

int parse_group()
{
    ++pos;
    if (pos >= token_count)
        missing_argument();
    enter_nesting();
    int const value = evaluate_arguments(group_length(pos));
    --nesting_depth;
    if (pos == token_count)
        syntax_error(GROUP_NOT_CLOSED, nullptr);
    if (!token_is(pos, ")"))
        syntax_error(GROUP_CLOSED_BY_OTHER, tokens[pos]);
    ++pos;
    return value;
}

// One term, with any "!" before it.
int parse_term()
{
    if (pos >= token_count)
        missing_argument();

    // Pairs of "!" cancel out; an odd run negates the one term after it.
    int run = 0;
    while (token_is(pos, "!")) {
        ++pos;
        ++run;
        if (pos >= token_count)
            missing_argument();
    }
    if (run % 2 == 1) {
        enter_nesting();
        int const value = parse_term();
        --nesting_depth;
        return !value;
    }

    if (token_is(pos, "("))
        return parse_group();
    if (pos + 4 <= token_count && token_is(pos, "-l") && is_binary_op(tokens[pos + 2]))
        return eval_binary(left_operand::length);
    if (pos + 3 <= token_count && is_binary_op(tokens[pos + 1]))
        return eval_binary(left_operand::as_is);

    char const* const token = tokens[pos];
    if (is_dash_token(token)) {
        if (!is_unary_op(token))
            syntax_error(UNARY_OPERATOR_EXPECTED, token);
        return eval_unary();
    }
    ++pos;
    return token[0] != '\0';
}

// A chain of terms joined by "-a".  The connectives loop instead of
// recursing on their right side, so that a long chain costs no stack; the
// operands are still evaluated one by one, left first, with nothing skipped.
int parse_and()
{
    int value = parse_term();
    while (pos < token_count && token_is(pos, "-a")) {
        ++pos;
        value &= parse_term();
    }
    return value == 1;
}

// A chain of conjunctions joined by "-o", looping like parse_and.
int parse_or()
{
    int value = parse_and();
    while (pos < token_count && token_is(pos, "-o")) {
        ++pos;
        value |= parse_and();
    }
    return value == 1;
}

} // namespace

// Its callers leave at least one token, and every term checks for its own.
int parse_expression()
{
    return parse_or();
}
