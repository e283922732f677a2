// Short argument lists, run as whole programs.

#include "harness/cli_table.h"

namespace {

// One to four operands, decided by their number before any grammar.
cli_case const COUNT_RULES[] = {
    {"NoOperandsIsFalse", {}, EXIT_FALSE, ""},
    {"EmptyOperandIsFalse", {EMPTY}, EXIT_FALSE, ""},
    {"LoneDashNIsAString", {"-n"}, EXIT_TRUE, ""},
    {"LoneBangIsAString", {"!"}, EXIT_TRUE, ""},
    {"LoneOpenParenIsAString", {"("}, EXIT_TRUE, ""},
    {"LoneCloseParenIsAString", {")"}, EXIT_TRUE, ""},
    {"LoneDashAIsAString", {"-a"}, EXIT_TRUE, ""},
    {"LoneDashLIsAString", {"-l"}, EXIT_TRUE, ""},
    {"LoneBlankIsNotEmpty", {" "}, EXIT_TRUE, ""},

    {"BangEmptyIsTrue", {"!", EMPTY}, EXIT_TRUE, ""},
    {"BangBangIsFalse", {"!", "!"}, EXIT_FALSE, ""},
    {"UnaryTestOfTwo", {"-z", EMPTY}, EXIT_TRUE, ""},
    {"FalseUnaryTestOfTwo", {"-n", EMPTY}, EXIT_FALSE, ""},
    {"TwoWordsNeedAnOperator", {"x", "y"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"EmptyFirstOfTwo", {EMPTY, "y"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"LoneDashIsNoDashToken", {"-", "y"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"LongDashWordIsNoDashToken", {"-nt", "y"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"OpenParenAndWord", {"(", "x"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"DoubleBangIsNoNegation", {"!!", "x"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"UnknownUnaryLetter", {"-q", "y"}, EXIT_ERROR, "-q: unary operator expected\n"},
    {"DoubleDashIsNoUnaryOperator", {"--", "y"}, EXIT_ERROR, "--: unary operator expected\n"},
    {"LengthMarkerIsNoUnaryOperator", {"-l", "abc"}, EXIT_ERROR, "-l: unary operator expected\n"},

    {"BangIsLeftOperandOfEquals", {"!", "=", "x"}, EXIT_FALSE, ""},
    {"BangEqualsBang", {"!", "=", "!"}, EXIT_TRUE, ""},
    {"ParensAroundEqualsAreOperands", {"(", "=", ")"}, EXIT_FALSE, ""},
    {"ParensAroundNotEqualsAreOperands", {"(", "!=", ")"}, EXIT_TRUE, ""},
    {"OperatorsAsOperands", {"=", "=", "="}, EXIT_TRUE, ""},
    {"ConnectivesAsOperands", {"-a", "=", "-o"}, EXIT_FALSE, ""},
    {"DashLIsAStringBeforeEquals", {"-l", "=", "x"}, EXIT_FALSE, ""},
    {"DashLBeforeEqIsNoLength", {"-l", "-eq", "2"}, EXIT_ERROR,
     "before -eq: integer expression expected\n"},
    {"GroupOfOneWord", {"(", "x", ")"}, EXIT_TRUE, ""},
    {"GroupOfOneEmpty", {"(", EMPTY, ")"}, EXIT_FALSE, ""},
    {"GroupOfABang", {"(", "!", ")"}, EXIT_TRUE, ""},
    {"BangNegatesTwoTokens", {"!", "-z", "x"}, EXIT_TRUE, ""},
    {"BangNegatesTrueUnaryTest", {"!", "-n", "x"}, EXIT_FALSE, ""},
    {"ThreeBangs", {"!", "!", "!"}, EXIT_TRUE, ""},
    {"BangBeforeTwoEmpties", {"!", EMPTY, EMPTY}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"BangBeforeEmptyGroup", {"!", "(", ")"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"AndWithEmptyRight", {"x", "-a", EMPTY}, EXIT_FALSE, ""},
    {"OrWithEmptyLeft", {EMPTY, "-o", "x"}, EXIT_TRUE, ""},
    {"ThreeWordsNeedABinaryOperator", {"x", "y", "z"}, EXIT_ERROR,
     "y: binary operator expected\n"},
    {"EmptyMiddleNeedsABinaryOperator", {EMPTY, EMPTY, EMPTY}, EXIT_ERROR,
     ": binary operator expected\n"},
    {"DoubleEqualsIsNoOperator", {"a", "==", "a"}, EXIT_ERROR, "==: binary operator expected\n"},
    {"LessThanIsNoOperator", {"a", "<", "b"}, EXIT_ERROR, "<: binary operator expected\n"},
    {"OperatorPrefixIsNoOperator", {"1", "-e", "1"}, EXIT_ERROR, "-e: binary operator expected\n"},
    {"LongerOperatorIsNoOperator", {"1", "-eqx", "1"}, EXIT_ERROR,
     "-eqx: binary operator expected\n"},
    {"UppercaseOperatorIsNoOperator", {"1", "-EQ", "1"}, EXIT_ERROR,
     "-EQ: binary operator expected\n"},
    {"LongerAndIsNoConnective", {"x", "-ax", "y"}, EXIT_ERROR, "-ax: binary operator expected\n"},
    {"LongerOrIsNoConnective", {"x", "-oo", "y"}, EXIT_ERROR, "-oo: binary operator expected\n"},
    {"PercentInTokenIsPrintedAsIs", {"a", "%s%n", "b"}, EXIT_ERROR,
     "%s%n: binary operator expected\n"},

    {"BangNegatesComparisonOfThree", {"!", "x", "=", "x"}, EXIT_FALSE, ""},
    {"BangNegatesWholeConjunction", {"!", "x", "-a", EMPTY}, EXIT_TRUE, ""},
    {"FourBangs", {"!", "!", "!", "!"}, EXIT_FALSE, ""},
    {"BangGroupOfOne", {"!", "(", "x", ")"}, EXIT_FALSE, ""},
    {"GroupOfUnaryTest", {"(", "-n", "x", ")"}, EXIT_TRUE, ""},
    {"GroupOfNegatedEmpty", {"(", "!", EMPTY, ")"}, EXIT_TRUE, ""},
    {"GroupOfTwoWords", {"(", "x", "y", ")"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"GroupOfBangAndCloseParen", {"(", "!", ")", ")"}, EXIT_FALSE, ""},
    {"GroupOfWordAndCloseParen", {"(", "x", ")", ")"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"LengthComparisonOfFour", {"-l", "abc", "-eq", "3"}, EXIT_TRUE, ""},
    {"FourJoinedByOr", {EMPTY, "-o", "-n", "x"}, EXIT_TRUE, ""},
};

// Google Test makes one test of each row for every TEST_P of the suite and names it by what
// row_name returns, so those names must be non-empty, unique in the table and made of letters,
// digits or underscores, or the program stops while registering its tests. The prefix keeps these
// rows apart from other tables run through the same suite. A new row belongs with those of its
// operand count, since the count picks the rule: "( ! ) )" has four operands, so the outer
// parentheses group the two between them, and "!" negates the non-empty string ")", which gives
// EXIT_FALSE.
INSTANTIATE_TEST_SUITE_P(CountRules, CliTest, testing::ValuesIn(COUNT_RULES), row_name);

} // namespace
