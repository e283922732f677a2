// The grammar of five or more operands: negation, groups, the connectives
// and their precedence, and what is left over after an expression.

#include "harness/cli_table.h"

#include <string>
#include <vector>

namespace {

// Five or more operands, and the shorter ones handed to the grammar.
cli_case const GRAMMAR[] = {
    {"EvenBangRunCancels", {"!", "!", "x", "-a", "y"}, EXIT_TRUE, ""},
    {"OddBangRunNegatesOneTerm", {"!", "!", "!", "x", "-a", "y"}, EXIT_FALSE, ""},
    {"BangNegatesOnlyTheFirstTerm", {"!", "x", "-a", EMPTY, "-a", "y"}, EXIT_FALSE, ""},
    {"BangNegatesAComparison", {"!", "x", "=", "y", "-a", "z"}, EXIT_TRUE, ""},
    {"FourBangsAndWord", {"!", "!", "!", "!", "x"}, EXIT_TRUE, ""},
    {"FourBangsAndEmpty", {"!", "!", "!", "!", EMPTY}, EXIT_FALSE, ""},
    {"FiveBangsAndWord", {"!", "!", "!", "!", "!", "x"}, EXIT_FALSE, ""},
    {"BangRunReachesTheEnd", {"!", "!", "!", "!", "!"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"BangRunAfterAndReachesTheEnd", {"x", "-a", "!", "!"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"LoneBangAfterAnd", {"x", "-a", "!"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"BangBeforeUnaryTest", {"!", "-n", EMPTY, "-a", "x"}, EXIT_TRUE, ""},
    {"EvenBangRunBeforeGroup", {"!", "!", "(", EMPTY, ")"}, EXIT_FALSE, ""},

    {"AndBindsTighterThanOr", {"x", "-o", EMPTY, "-a", EMPTY}, EXIT_TRUE, ""},
    {"AndBindsTighterThanOrOnTheLeft", {EMPTY, "-a", "x", "-o", "x"}, EXIT_TRUE, ""},
    {"AndOfThreeWithEmptyMiddle", {"x", "-a", EMPTY, "-a", "y"}, EXIT_FALSE, ""},
    {"OrOfThreeEmpties", {EMPTY, "-o", EMPTY, "-o", EMPTY}, EXIT_FALSE, ""},
    {"OrOfEmptiesEndingInWord", {EMPTY, "-o", EMPTY, "-o", "x"}, EXIT_TRUE, ""},
    {"UnaryTestThenAnd", {"-n", "abc", "-a", "x"}, EXIT_TRUE, ""},
    {"GroupComparisonOrUnaryTest", {"(", "a", "=", "b", ")", "-o", "-z", EMPTY}, EXIT_TRUE, ""},
    {"DashTokenBeforeOperatorIsLeftOperand", {"-n", "=", "-n", "-a", "x"}, EXIT_TRUE, ""},
    {"DashABeforeOperatorIsLeftOperand", {"-a", "=", "-a", "-a", "x"}, EXIT_TRUE, ""},
    {"LongDashWordIsAString", {"-foo", "-a", "x", "-a", "y"}, EXIT_TRUE, ""},
    {"LongerAndEndsTheExpression", {"x", "-ax", "y", "-a", "z"}, EXIT_ERROR, TOO_MANY_ARGUMENTS},
    {"DoubleBangIsAnOperand", {"!!", "=", "!!", "-a", "x"}, EXIT_TRUE, ""},
    {"LoneDashIsAString", {"-", "-a", "x", "-a", "y"}, EXIT_TRUE, ""},
    {"CloseParenIsAString", {")", "-a", "x", "-a", "y"}, EXIT_TRUE, ""},
    {"DashLWithoutOperatorIsNoUnaryOperator", {"-l", "x", "-a", "y"}, EXIT_ERROR,
     "-l: unary operator expected\n"},
    {"UnknownUnaryAfterAnd", {"x", "-a", "-q", "y", "-a", "z"}, EXIT_ERROR,
     "-q: unary operator expected\n"},
    {"UnaryTestWithoutOperand", {"x", "-a", "y", "-a", "-n"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"AndAtTheEnd", {"x", "-a", "y", "-a"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"OrAtTheEnd", {"x", "-o", "y", "-o"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"FourEndingInOr", {"x", "-a", "y", "-o"}, EXIT_ERROR, ARGUMENT_EXPECTED},
};

// The prefix sets these rows apart from the other tables run through CliTest here, and googletest
// needs the names from row_name to be unique within one prefix. A precedence row is useful when
// the wrong reading gives another status: x -o "" -a "" is true as x -o ("" -a ""), but would be
// false read from left to right as (x -o "") -a "". Likewise ! x -a "" -a y is false because the
// bang takes x alone; negating the whole chain would give true. In LongerAndEndsTheExpression, -ax
// is no connective, so the expression ends at x with four tokens unread.
INSTANTIATE_TEST_SUITE_P(Grammar, CliTest, testing::ValuesIn(GRAMMAR), row_name);

// A group is sized by looking at most four tokens ahead for ")", without
// counting nested groups.
cli_case const GROUPS[] = {
    {"GroupOfOneThenAnd", {"(", "x", ")", "-a", "y"}, EXIT_TRUE, ""},
    {"GroupOfThreeComparison", {"(", "x", "=", "x", ")"}, EXIT_TRUE, ""},
    {"GroupOfThreeUsesTheCountRules", {"(", "!", "=", "x", ")"}, EXIT_FALSE, ""},
    {"GroupOfThreeWords", {"(", "x", "y", "z", ")"}, EXIT_ERROR, "y: binary operator expected\n"},
    {"GroupOfFourNegation", {"(", "!", "x", "-a", "y", ")"}, EXIT_FALSE, ""},
    {"GroupOfFourLength", {"(", "-l", "abc", "-eq", "3", ")"}, EXIT_TRUE, ""},
    // Four tokens read by the four-token rule as !(x -a ""); the general
    // grammar would read (!x) -a "" and answer false.
    {"GroupOfFourNegatesTheWhole", {"(", "!", "x", "-a", EMPTY, ")"}, EXIT_TRUE, ""},
    {"GroupOfFourNegatesTheWholeThenAnd", {"(", "!", "x", "-a", EMPTY, ")", "-a", "x"},
     EXIT_TRUE, ""},
    {"AndThenGroupOfFourNegatesTheWhole", {"x", "-a", "(", "!", "x", "-a", EMPTY, ")"},
     EXIT_TRUE, ""},
    {"GroupOfFiveChain", {"(", "x", "-a", "y", "-a", "z", ")"}, EXIT_TRUE, ""},
    {"GroupOfFourWords", {"(", "a", "b", "c", "d", ")"}, EXIT_ERROR,
     "')' expected, found b\n"},
    {"GroupSizedFourToTheEnd", {"(", "x", "-a", "y", "z"}, EXIT_ERROR,
     "')' expected, found z\n"},
    {"GroupUsesUpEveryToken", {"(", "x", "-a", "y", "-a", "z"}, EXIT_ERROR, GROUP_NOT_CLOSED},
    {"GroupOfUnaryTestToTheEnd", {"(", "-a", "x"}, EXIT_ERROR, GROUP_NOT_CLOSED},
    {"GroupUnclosedAfterAnd", {"x", "-a", "(", "y"}, EXIT_ERROR, GROUP_NOT_CLOSED},
    {"OpenParenAtTheEnd", {"x", "-a", "y", "-a", "("}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"GroupDirectlyInGroup", {"(", "(", "x", ")", ")"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"InnerGroupThenAnd", {"(", "(", "x", ")", "-a", "y", ")"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"GroupInGroupBeyondLookAhead", {"(", "(", "a", "-a", "b", "-a", "c", ")", ")"},
     EXIT_TRUE, ""},
    {"FalseGroupInGroup", {"(", "(", "a", "-a", EMPTY, "-a", "c", ")", ")"}, EXIT_FALSE, ""},
    {"GroupOfThreeInsideGroupOfFour", {"(", "(", "x", "-a", "y", ")", "-a", "z", ")"},
     EXIT_TRUE, ""},
    {"ComparisonTakesTheCloseParen", {"(", "x", "-a", "b", "=", ")"}, EXIT_ERROR, GROUP_NOT_CLOSED},
    {"ComparisonWithTheCloseParen", {"(", "x", "-a", "b", "!=", ")", ")"}, EXIT_TRUE, ""},
    {"EmptyParens", {"(", ")", "-a", "x"}, EXIT_ERROR, GROUP_NOT_CLOSED},
    {"CloseParenAsFirstOperand", {"(", ")", "-a", "x", ")"}, EXIT_TRUE, ""},
    {"NegatedGroup", {"!", "(", "x", ")", "-a", "y"}, EXIT_FALSE, ""},
    {"GroupsJoinedByOr", {"(", EMPTY, ")", "-o", "(", "x", ")"}, EXIT_TRUE, ""},
};

// The first token of a group is taken as an operand even when it is a parenthesis: in ( ) -a x )
// the last ")" closes a group of three. In ( ( x ) ) the inner ")" is the first one found, so the
// outer group is sized as the two tokens "( x" and fails. Five tokens inside, as in ( ( a -a b -a
// c ) ), put every ")" out of reach, and the general grammar then pairs them. A comparison uses up
// a ")" on its right: ( x -a b != ) ) needs the second one to close the group.
INSTANTIATE_TEST_SUITE_P(Groups, CliTest, testing::ValuesIn(GROUPS), row_name);

// A complete expression followed by more tokens.
cli_case const LEFTOVER_TOKENS[] = {
    {"FiveWords", {"a", "b", "c", "d", "e"}, EXIT_ERROR, TOO_MANY_ARGUMENTS},
    {"ConjunctionThenWord", {"x", "-a", "y", "z"}, EXIT_ERROR, TOO_MANY_ARGUMENTS},
    {"NegatedOperatorThenWords", {"!", "=", "x", "-a", "y"}, EXIT_ERROR, TOO_MANY_ARGUMENTS},
    {"FewerThanThreeLeftIsABareString", {"a", "-o", "b", "="}, EXIT_ERROR, TOO_MANY_ARGUMENTS},
    {"GroupThenWord", {"(", "x", ")", "y"}, EXIT_ERROR, TOO_MANY_ARGUMENTS},
    {"GroupThenWordsInGrammar", {"(", "x", ")", "y", "-a", "z"}, EXIT_ERROR, TOO_MANY_ARGUMENTS},
    {"StrayCloseParen", {"x", "-a", "y", ")"}, EXIT_ERROR, TOO_MANY_ARGUMENTS},
    {"ComparisonThenWord", {"a", "=", "a", "b", "c"}, EXIT_ERROR, TOO_MANY_ARGUMENTS},
};

// Every row ends in EXIT_ERROR, whatever the part already read is worth: a = a is true, yet the b
// and c after it decide the outcome. In a -o b = only two tokens follow -o, too few for a
// comparison, so b is a string and "=" is left over. With five operands ! = x -a y negates the
// string "=" and leaves three tokens, while the group ( ! = x ) above compares "!" with x. Words
// left over inside a group get another message, which names the first of them: "')' expected,
// found b".
INSTANTIATE_TEST_SUITE_P(LeftoverTokens, CliTest, testing::ValuesIn(LEFTOVER_TOKENS), row_name);

// Both sides of "-a" and "-o" are evaluated, so a fault on the right ends the
// run even where the left side already decides the value.
cli_case const NO_SHORT_CIRCUIT[] = {
    {"FalseAndUnknownUnary", {EMPTY, "-a", "-q", "x"}, EXIT_ERROR, "-q: unary operator expected\n"},
    {"TrueOrUnknownUnary", {"x", "-o", "-q", "x"}, EXIT_ERROR, "-q: unary operator expected\n"},
    {"FalseAndBadInteger", {EMPTY, "-a", "1", "-eq", "y"}, EXIT_ERROR,
     "after -eq: integer expression expected\n"},
    {"TrueOrBadInteger", {"x", "-o", "y", "-lt", "1"}, EXIT_ERROR,
     "before -lt: integer expression expected\n"},
    {"FalseAndUnclosedGroup", {EMPTY, "-a", "(", "x"}, EXIT_ERROR, GROUP_NOT_CLOSED},
    {"TrueOrMissingOperand", {"x", "-o", "-n"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"TrueOrFileOperatorWithLength", {"x", "-o", "-l", "a", "-nt", "b"}, EXIT_ERROR,
     NEWER_THAN_WITH_LENGTH},
    {"FalseChainEndingInFault", {EMPTY, "-a", "x", "-a", "y", "-a", "-q", "z"}, EXIT_ERROR,
     "-q: unary operator expected\n"},
    {"TrueOrThenFalseAndFault", {"x", "-o", EMPTY, "-a", "-q", "z"}, EXIT_ERROR,
     "-q: unary operator expected\n"},
};

// An evaluator that stopped at the deciding side would answer EXIT_FALSE for "" -a -q x and
// EXIT_TRUE for x -o -q x, so each row here expects EXIT_ERROR and the message of its fault.
// TrueOrThenFalseAndFault settles the value twice, since x decides the -o and "" decides the -a,
// and -q must still be reached. The integer messages tell which side is bad: 1 -eq y reports
// "after -eq", y -lt 1 reports "before -lt". FaultAtTheEndOfASettledChainEndsTheRun checks the
// same rule on chains of 75,000 terms.
INSTANTIATE_TEST_SUITE_P(NoShortCircuit, CliTest, testing::ValuesIn(NO_SHORT_CIRCUIT), row_name);

} // namespace
