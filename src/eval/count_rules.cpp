#include "eval/count_rules.h"

#include "eval/binary.h"
#include "eval/grammar.h"
#include "eval/state.h"
#include "eval/unary.h"
#include "support/diagnostic.h"
#include "support/messages.h"

namespace {

// One token: true when it is not empty.
int eval_one()
{
    return tokens[pos++][0] != '\0';
}

// Two tokens: "!" and an operand, or a unary test.
int eval_two()
{
    if (token_is(pos, "!")) {
        ++pos;
        return !eval_one();
    }
    char const* const token = tokens[pos];
    if (!is_dash_token(token))
        missing_argument();
    if (!is_unary_op(token))
        syntax_error(UNARY_OPERATOR_EXPECTED, token);
    return eval_unary();
}

// Three tokens: a binary comparison, "!" and two tokens, a parenthesised
// token, or two operands joined by "-a" or "-o".
int eval_three()
{
    if (is_binary_op(tokens[pos + 1]))
        return eval_binary(left_operand::as_is);
    if (token_is(pos, "!")) {
        ++pos;
        return !eval_two();
    }
    if (token_is(pos, "(") && token_is(pos + 2, ")")) {
        ++pos;
        int const value = eval_one();
        ++pos;
        return value;
    }
    if (token_is(pos + 1, "-a") || token_is(pos + 1, "-o"))
        return parse_expression();
    syntax_error(BINARY_OPERATOR_EXPECTED, tokens[pos + 1]);
}

// Four tokens: "!" and three tokens, or a parenthesised pair.
int eval_four()
{
    if (token_is(pos, "!")) {
        ++pos;
        return !eval_three();
    }
    if (token_is(pos, "(") && token_is(pos + 3, ")")) {
        ++pos;
        int const value = eval_two();
        ++pos;
        return value;
    }
    return parse_expression();
}

} // namespace

int evaluate_arguments(int count)
{
    switch (count) {
    case 1:
        return eval_one();
    case 2:
        return eval_two();
    case 3:
        return eval_three();
    case 4:
        return eval_four();
    default:
        return parse_expression();
    }
}
