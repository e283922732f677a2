#include "eval/grammar.h"

#include "eval/binary.h"
#include "eval/count_rules.h"
#include "eval/state.h"
#include "eval/unary.h"
#include "support/diagnostic.h"
#include "support/i18n.h"
#include "support/stack_room.h"

namespace {

void enter_nesting()
{
    ++nesting_depth;
    if (nesting_depth > MAX_NESTING_DEPTH
        || (nesting_depth > UNMEASURED_NESTING_DEPTH
            && !has_stack_room(NESTING_STACK_RESERVE)))
        syntax_error(N_("expression is nested too deeply\n"), nullptr);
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
        // TRANSLATORS: ')' is the token that closes a group; quote it as
        // your language quotes a character.  Keep the final newline.
        syntax_error(N_("')' expected\n"), nullptr);
    if (!token_is(pos, ")"))
        // TRANSLATORS: %s is the token found where a group should have
        // been closed with ')', which you may quote as your language
        // quotes a character.  Keep the final newline.
        syntax_error(N_("')' expected, found %s\n"), tokens[pos]);
    ++pos;
    return value;
}

} // namespace

int parse_expression()
{
    if (pos >= token_count)
        missing_argument();
    return parse_or();
}

// The connectives loop instead of recursing on their right side, so that a
// long chain costs no stack; the operands are still evaluated one by one,
// left first, with nothing skipped.
int parse_or()
{
    int value = parse_and();
    while (pos < token_count && token_is(pos, "-o")) {
        ++pos;
        value |= parse_and();
    }
    return value == 1;
}

int parse_and()
{
    int value = parse_term();
    while (pos < token_count && token_is(pos, "-a")) {
        ++pos;
        value &= parse_term();
    }
    return value == 1;
}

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
        return eval_binary(1);
    if (pos + 3 <= token_count && is_binary_op(tokens[pos + 1]))
        return eval_binary(0);

    char const* const token = tokens[pos];
    if (is_dash_token(token)) {
        if (!is_unary_op(token))
            syntax_error(N_("%s: unary operator expected\n"), token);
        return eval_unary();
    }
    ++pos;
    return token[0] != '\0';
}
