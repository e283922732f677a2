// Whole-program behaviour: argument vectors in, status and stderr out.

#include "program.h"
#include "support/diagnostic.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

// One run of the program and what it must do. expect_row reads the operands, the status and the
// diagnostic; the name serves only gtest, so the rows of the SameFile test, which are not
// registered with it, leave it empty.
struct cli_case {
    std::string name;                  // test name: letters and digits
    std::vector<std::string> operands;
    int status;
    // A borrowed pointer, so the text must outlive the tests: the rows use string literals or the
    // constants below, which point at literals.
    char const* err;                   // exact stderr after "prog: "; "" when silent
};

// gtest finds this by argument-dependent lookup when it prints a parameter, as it does beside a
// failing test; without it the struct would be shown as raw bytes.
void PrintTo(cli_case const& row, std::ostream* out)
{
    *out << row.name;
}

// Becomes the last part of the test's name, as in
// CountRules/CliTest.StatusAndStderrAreExact/NoOperandsIsFalse. gtest refuses duplicates within
// one instantiation, but two tables may share a name: RightMarkerTakesCloseParen stands in both
// STRING_OPERATORS and LENGTH_OPERANDS.
std::string row_name(testing::TestParamInfo<cli_case> const& info)
{
    return info.param.name;
}

// Runs the row under the name "prog" and checks everything the program
// does: how it ended, its status, its exact diagnostic and an empty
// standard output.
void expect_row(cli_case const& row, program_options options = {})
{
    // Overwrites any name the caller put into the options, so that it agrees with the "prog" of
    // the expected line below. A caller chooses the other options only, as FileOperatorTest does
    // with in_child.
    options.invocation_name = "prog";
    expect_exit(run_brimwell(row.operands, options), row.status,
                diagnostic_line("prog", row.err));
}

// Holds no state: every table but FILE_OPERATORS is instantiated on this one fixture, so a new
// table of plain rows needs an INSTANTIATE_TEST_SUITE_P and no test body of its own.
class CliTest : public testing::TestWithParam<cli_case> {};

TEST_P(CliTest, StatusAndStderrAreExact)
{
    expect_row(GetParam());
}

// Must stay above the tables. Their rows copy it while they are being initialised, and the objects
// of one source file are initialised in the order of their definitions, so a table placed before
// it would copy a string not yet constructed.
std::string const EMPTY;

// The expected texts are written out here instead of being taken from support/messages.h, so a
// message reworded there fails these rows until both places agree. The final newline is part of
// the comparison.
char const* const ARGUMENT_EXPECTED = "argument expected\n";
char const* const TOO_MANY = "too many arguments\n";
// The message for a group that meets the end of the operands. Where some other token stands in
// place of ")", the text goes on with "found" and that token, and the rows spell it out.
char const* const CLOSE_EXPECTED = "')' expected\n";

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

// With three tokens a binary operator in the middle is looked for first, so "( = )" compares "("
// with ")" and is false, while "( x )" is a group. Otherwise a leading "!" negates the answer for
// the tokens after it: "! ! !" negates "! !", which is false, so it is true, and "! ! ! !" is
// false again. With four tokens "!" covers a whole conjunction: x and an empty string make false,
// so the negation is true. "( ! ) )" is a group of the two tokens "!" and ")", hence false.
INSTANTIATE_TEST_SUITE_P(CountRules, CliTest, testing::ValuesIn(COUNT_RULES), row_name);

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
    {"LongerAndEndsTheExpression", {"x", "-ax", "y", "-a", "z"}, EXIT_ERROR, TOO_MANY},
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

// From five tokens on, a run of "!" counts only as odd or even and binds to one term: "! ! ! x -a
// y" is (not x) and y, false. A run that reaches the end lacks its operand, so five bangs are an
// error although four are an answer. The precedence rows tell the groupings apart: "x -o '' -a ''"
// is true as x or (empty and empty), but would be false read from left to right. "x -ax y -a z"
// ends after x, as "-ax" is no connective, so the error is about leftover tokens, not about a
// binary operator as with three.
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
    {"GroupUsesUpEveryToken", {"(", "x", "-a", "y", "-a", "z"}, EXIT_ERROR, CLOSE_EXPECTED},
    {"GroupOfUnaryTestToTheEnd", {"(", "-a", "x"}, EXIT_ERROR, CLOSE_EXPECTED},
    {"GroupUnclosedAfterAnd", {"x", "-a", "(", "y"}, EXIT_ERROR, CLOSE_EXPECTED},
    {"OpenParenAtTheEnd", {"x", "-a", "y", "-a", "("}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"GroupDirectlyInGroup", {"(", "(", "x", ")", ")"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"InnerGroupThenAnd", {"(", "(", "x", ")", "-a", "y", ")"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"GroupInGroupBeyondLookAhead", {"(", "(", "a", "-a", "b", "-a", "c", ")", ")"},
     EXIT_TRUE, ""},
    {"FalseGroupInGroup", {"(", "(", "a", "-a", EMPTY, "-a", "c", ")", ")"}, EXIT_FALSE, ""},
    {"GroupOfThreeInsideGroupOfFour", {"(", "(", "x", "-a", "y", ")", "-a", "z", ")"},
     EXIT_TRUE, ""},
    {"ComparisonTakesTheCloseParen", {"(", "x", "-a", "b", "=", ")"}, EXIT_ERROR, CLOSE_EXPECTED},
    {"ComparisonWithTheCloseParen", {"(", "x", "-a", "b", "!=", ")", ")"}, EXIT_TRUE, ""},
    {"EmptyParens", {"(", ")", "-a", "x"}, EXIT_ERROR, CLOSE_EXPECTED},
    {"CloseParenAsFirstOperand", {"(", ")", "-a", "x", ")"}, EXIT_TRUE, ""},
    {"NegatedGroup", {"!", "(", "x", ")", "-a", "y"}, EXIT_FALSE, ""},
    {"GroupsJoinedByOr", {"(", EMPTY, ")", "-o", "(", "x", ")"}, EXIT_TRUE, ""},
};

// The search for ")" starts after the group's first token, so in "( ) -a x )" the first ")" is an
// operand and the second closes the group. It stops at the first one it meets: "( ( x ) )" is
// sized as the two tokens "( x", which lack an operand. In "( ( a -a b -a c ) )" no ")" lies
// within reach, so the general grammar reads on and nests the groups properly. "( a b c d )" fits
// no four-token form; the grammar takes a alone and reports b.
INSTANTIATE_TEST_SUITE_P(Groups, CliTest, testing::ValuesIn(GROUPS), row_name);

// A complete expression followed by more tokens.
cli_case const LEFTOVER_TOKENS[] = {
    {"FiveWords", {"a", "b", "c", "d", "e"}, EXIT_ERROR, TOO_MANY},
    {"ConjunctionThenWord", {"x", "-a", "y", "z"}, EXIT_ERROR, TOO_MANY},
    {"NegatedOperatorThenWords", {"!", "=", "x", "-a", "y"}, EXIT_ERROR, TOO_MANY},
    {"FewerThanThreeLeftIsABareString", {"a", "-o", "b", "="}, EXIT_ERROR, TOO_MANY},
    {"GroupThenWord", {"(", "x", ")", "y"}, EXIT_ERROR, TOO_MANY},
    {"GroupThenWordsInGrammar", {"(", "x", ")", "y", "-a", "z"}, EXIT_ERROR, TOO_MANY},
    {"StrayCloseParen", {"x", "-a", "y", ")"}, EXIT_ERROR, TOO_MANY},
    {"ComparisonThenWord", {"a", "=", "a", "b", "c"}, EXIT_ERROR, TOO_MANY},
};

// In each row the first tokens already make a whole expression. "! = x -a y" reads "!" as a
// negation and "=" as its bare string, leaving x over; with just three tokens "! = x" would be a
// comparison. In "a -o b =" the two tokens "b =" are too few for a comparison, so b stands alone
// and "=" is left. "( x ) y" has four tokens but does not end in ")", so it is no group of two,
// and y is left after the group of one.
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
    {"FalseAndUnclosedGroup", {EMPTY, "-a", "(", "x"}, EXIT_ERROR, CLOSE_EXPECTED},
    {"TrueOrMissingOperand", {"x", "-o", "-n"}, EXIT_ERROR, ARGUMENT_EXPECTED},
    {"TrueOrFileOperatorWithLength", {"x", "-o", "-l", "a", "-nt", "b"}, EXIT_ERROR,
     "-nt does not accept -l\n"},
    {"FalseChainEndingInFault", {EMPTY, "-a", "x", "-a", "y", "-a", "-q", "z"}, EXIT_ERROR,
     "-q: unary operator expected\n"},
    {"TrueOrThenFalseAndFault", {"x", "-o", EMPTY, "-a", "-q", "z"}, EXIT_ERROR,
     "-q: unary operator expected\n"},
};

// Each fault stands where a short-circuiting evaluator would not look: "x -o -q x" is decided by x
// and would end silently with 0, and an empty string before "-a 1 -eq y" would end the run with 1.
// The last row nests the two cases: x decides the "-o", the empty string decides the "-a" on its
// right, and "-q" is still reported.
INSTANTIATE_TEST_SUITE_P(NoShortCircuit, CliTest, testing::ValuesIn(NO_SHORT_CIRCUIT), row_name);

// "=" and "!=" compare bytes; a length marker on either side is skipped.
cli_case const STRING_OPERATORS[] = {
    {"EqualStrings", {"abc", "=", "abc"}, EXIT_TRUE, ""},
    {"EqualStringsAreNotUnequal", {"abc", "!=", "abc"}, EXIT_FALSE, ""},
    {"DifferentStrings", {"abc", "=", "abd"}, EXIT_FALSE, ""},
    {"DifferentStringsAreUnequal", {"abc", "!=", "abd"}, EXIT_TRUE, ""},
    {"TwoEmptiesAreEqual", {EMPTY, "=", EMPTY}, EXIT_TRUE, ""},
    {"TwoEmptiesAreNotUnequal", {EMPTY, "!=", EMPTY}, EXIT_FALSE, ""},
    {"PrefixIsNotEqual", {"ab", "=", "abc"}, EXIT_FALSE, ""},
    {"CaseMatters", {"a", "=", "A"}, EXIT_FALSE, ""},
    {"NumbersCompareAsStrings", {"1", "=", "01"}, EXIT_FALSE, ""},
    {"TrailingBlankMatters", {"a", "=", "a "}, EXIT_FALSE, ""},
    {"ComparisonInGrammar", {"x", "-a", "abc", "=", "abc"}, EXIT_TRUE, ""},
    // The program compares a character at a time, not through strcmp: only
    // whole byte strings may match, bytes above 127 included.
    {"LongerIsNotEqual", {"abcd", "=", "abc"}, EXIT_FALSE, ""},
    {"PrefixIsUnequal", {"abc", "!=", "ab"}, EXIT_TRUE, ""},
    {"EmptyIsNotEqualToWord", {EMPTY, "=", "x"}, EXIT_FALSE, ""},
    {"HighBytesAreEqual", {"\xff", "=", "\xff"}, EXIT_TRUE, ""},
    {"HighByteIsNotItsLowBits", {"\xff", "=", "\x7f"}, EXIT_FALSE, ""},
    {"ComparisonsJoined", {"x", "=", "x", "-a", EMPTY, "!=", "y"}, EXIT_TRUE, ""},

    {"LeftMarkerIsSkipped", {"-l", "abc", "=", "abc"}, EXIT_TRUE, ""},
    {"LeftMarkerComparesNoLengths", {"-l", "abc", "=", "3"}, EXIT_FALSE, ""},
    {"LeftMarkerWithNotEqual", {"-l", "abc", "!=", "abc"}, EXIT_FALSE, ""},
    {"RightMarkerIsSkipped", {"abc", "=", "-l", "abc"}, EXIT_TRUE, ""},
    {"RightMarkerDifferentStrings", {"abc", "=", "-l", "abd"}, EXIT_FALSE, ""},
    {"RightMarkerComparesNoLengths", {"3", "=", "-l", "abc"}, EXIT_FALSE, ""},
    {"RightMarkerWithNotEqual", {"abc", "!=", "-l", "abc"}, EXIT_FALSE, ""},
    {"BothMarkersUnequal", {"-l", "abc", "!=", "-l", "abd"}, EXIT_TRUE, ""},
    {"BothMarkersEqual", {"-l", "abc", "=", "-l", "abc"}, EXIT_TRUE, ""},
    {"RightMarkerConsumesFour", {"abc", "=", "-l", "abc", "-a", EMPTY}, EXIT_FALSE, ""},
    {"RightMarkerConsumesFourThenTrue", {"abc", "=", "-l", "abc", "-a", "x"}, EXIT_TRUE, ""},
    {"BothMarkersConsumeFive", {"-l", "abc", "=", "-l", "abc", "-o", EMPTY}, EXIT_TRUE, ""},
    {"BothMarkersThenWord", {"-l", "abc", "=", "-l", "abc", "x"}, EXIT_ERROR, TOO_MANY},
    {"DashLLastIsAString", {"x", "=", "-l"}, EXIT_FALSE, ""},
    {"DashLLastEqualsDashL", {"-l", "=", "-l"}, EXIT_TRUE, ""},
    {"DashLLastNotEqual", {"x", "!=", "-l"}, EXIT_TRUE, ""},
    {"RightMarkerPastGroupEnd", {"(", ")", "=", "-l", ")"}, EXIT_ERROR, CLOSE_EXPECTED},
    {"RightMarkerTakesCloseParen", {"(", "x", "=", "-l", ")"}, EXIT_ERROR, CLOSE_EXPECTED},
    {"RightMarkerThenConnectiveInGroup", {"(", "x", "=", "-l", ")", "-a", "y"}, EXIT_ERROR,
     "')' expected, found -a\n"},
};

// A skipped marker still uses up a token. "abc = -l abc -a ''" is false only if the comparison
// takes four tokens and the empty string is then joined by "-a"; reading "-l" as the right operand
// would leave the second abc over. "-l abc = 3" is false because the text abc is compared with the
// text 3, not its length. A marker with nothing after it is an ordinary string. In "( x = -l )" it
// takes the ")" as its string, so the group is never closed, and with "-a y" following, "-a" is
// the token found instead.
INSTANTIATE_TEST_SUITE_P(StringOperators, CliTest, testing::ValuesIn(STRING_OPERATORS), row_name);

// Every integer comparison against the three orders of a pair of operands,
// near zero and at the ends of the 64-bit range.
std::vector<cli_case> integer_comparison_rows()
{
    // The values 0, 1 and 2 index op_row::holds, so the enumerators and the three flags of each
    // operator must stay in the same order.
    enum order { less, equal, greater };
    struct op_row {
        char const* token;
        char const* name;
        bool holds[3];   // when less, equal, greater
    };
    op_row const operators[] = {
        {"-eq", "Eq", {false, true, false}},
        {"-ne", "Ne", {true, false, true}},
        {"-lt", "Lt", {true, false, false}},
        {"-le", "Le", {true, true, false}},
        {"-gt", "Gt", {false, false, true}},
        {"-ge", "Ge", {false, true, true}},
    };
    // The relation is stated, not computed from left and right, so the expected answers do not
    // depend on this test comparing 64-bit numbers correctly itself.
    struct pair_row {
        char const* name;
        char const* left;
        char const* right;
        order relation;
    };
    // Each pair defeats a tempting shortcut. Subtracting overflows for MinMax: the difference,
    // -18446744073709551615, would wrap to 1 and turn less into greater. An unsigned comparison
    // puts -1 above 0. Converting to double makes the two numbers of MaxBelowMax equal, as both
    // round to 9223372036854775808.
    pair_row const pairs[] = {
        {"OneTwo", "1", "2", less},
        {"TwoTwo", "2", "2", equal},
        {"TwoOne", "2", "1", greater},
        {"MinusOneZero", "-1", "0", less},
        {"ZeroMinusOne", "0", "-1", greater},
        {"MinMax", "-9223372036854775808", "9223372036854775807", less},
        {"MaxMin", "9223372036854775807", "-9223372036854775808", greater},
        {"MinMin", "-9223372036854775808", "-9223372036854775808", equal},
        {"MaxBelowMax", "9223372036854775807", "9223372036854775806", greater},
    };
    std::vector<cli_case> rows;
    // Six operators times nine pairs give 54 rows. For "-lt" and MinMax the name is LtMinMax, the
    // relation is less, and holds[0] is true, so the status must be EXIT_TRUE. Joining the two
    // names keeps them unique as long as each table's own names are.
    for (auto const& op : operators)
        for (auto const& pair : pairs)
            rows.push_back({std::string(op.name) + pair.name, {pair.left, op.token, pair.right},
                            op.holds[pair.relation] ? EXIT_TRUE : EXIT_FALSE, ""});
    // The rows hold their names and operands as strings of their own, and err points at a literal,
    // so nothing in them refers to the local tables once the function has returned.
    return rows;
}

INSTANTIATE_TEST_SUITE_P(IntegerComparisons, CliTest,
                         testing::ValuesIn(integer_comparison_rows()), row_name);

// "-l" and a string stand for the string's byte length, on either side.
cli_case const LENGTH_OPERANDS[] = {
    {"LeftLengthEquals", {"-l", "abc", "-eq", "3"}, EXIT_TRUE, ""},
    {"LeftLengthIsNotLess", {"-l", "abc", "-lt", "3"}, EXIT_FALSE, ""},
    {"EmptyStringHasLengthZero", {"-l", EMPTY, "-eq", "0"}, EXIT_TRUE, ""},
    {"LengthIsAboveMinusOne", {"-l", EMPTY, "-gt", "-1"}, EXIT_TRUE, ""},
    {"LengthCountsBytes", {"-l", "\xc3\xa9", "-eq", "2"}, EXIT_TRUE, ""},
    {"LengthOfDashL", {"-l", "-l", "-eq", "2"}, EXIT_TRUE, ""},
    {"RightLength", {"3", "-eq", "-l", "abc"}, EXIT_TRUE, ""},
    {"RightLengthGreater", {"4", "-gt", "-l", "abc"}, EXIT_TRUE, ""},
    {"BothLengths", {"-l", "abc", "-eq", "-l", "xyz"}, EXIT_TRUE, ""},
    {"BothLengthsDiffer", {"-l", "abc", "-gt", "-l", "xy"}, EXIT_TRUE, ""},
    {"BothLengthsOrdered", {"-l", "ab", "-ge", "-l", "xyz"}, EXIT_FALSE, ""},
    {"RightLengthConsumesFour", {"3", "-eq", "-l", "abc", "-a", EMPTY}, EXIT_FALSE, ""},
    {"BothLengthsConsumeFive", {"-l", "ab", "-eq", "-l", "cd", "-o", EMPTY}, EXIT_TRUE, ""},
    {"LengthAgainstLargest", {"-l", "abc", "-lt", "9223372036854775807"}, EXIT_TRUE, ""},
    {"LengthInLaterTerm", {"x", "-a", "-l", "abc", "-eq", "3"}, EXIT_TRUE, ""},
    {"LengthThenConnective", {"-l", "abc", "-eq", "3", "-a", EMPTY}, EXIT_FALSE, ""},

    {"DashLLastIsAnInteger", {"1", "-eq", "-l"}, EXIT_ERROR,
     "after -eq: integer expression expected\n"},
    {"DashLLastAfterLeftLength", {"-l", "abc", "-eq", "-l"}, EXIT_ERROR,
     "after -eq: integer expression expected\n"},
    {"DashLLastInGrammar", {"x", "-a", "1", "-eq", "-l"}, EXIT_ERROR,
     "after -eq: integer expression expected\n"},
    // A marker with an operator but no right operand after it is no
    // comparison: the grammar must not read past the last token.
    {"MarkerAndOperatorLastInGrammar", {"x", "-a", "-l", "a", "-eq"}, EXIT_ERROR,
     "-l: unary operator expected\n"},
    {"LeftIsExaminedFirst", {"x", "-eq", "y"}, EXIT_ERROR,
     "before -eq: integer expression expected\n"},
    {"LeftLengthThenBadRight", {"-l", "x", "-le", "y"}, EXIT_ERROR,
     "after -le: integer expression expected\n"},
    {"BadLeftBeforeRightLength", {"x", "-ge", "-l", "y"}, EXIT_ERROR,
     "before -ge: integer expression expected\n"},
    {"BadLeftOfNe", {"a", "-ne", "1"}, EXIT_ERROR, "before -ne: integer expression expected\n"},
    {"BadRightOfGt", {"1", "-gt", "b"}, EXIT_ERROR, "after -gt: integer expression expected\n"},

    // In a group the marker may take its string from beyond the group.
    {"RightMarkerTakesCloseParen", {"(", "1", "-eq", "-l", ")"}, EXIT_ERROR, CLOSE_EXPECTED},
    {"RightMarkerLengthOfCloseParen", {"(", "1", "-eq", "-l", ")", ")"}, EXIT_TRUE, ""},
    {"RightMarkerLengthOfCloseParenDiffers", {"(", "2", "-eq", "-l", ")", ")"}, EXIT_FALSE, ""},
    {"NegatedRightMarkerPastGroupEnd", {"(", "!", "1", "-eq", "-l", ")", ")"}, EXIT_FALSE, ""},
    {"RightMarkerInsideGroup", {"(", "3", "-eq", "-l", "abc", ")"}, EXIT_TRUE, ""},
};

// The length is a signed number: the empty string's 0 is above -1, which an unsigned comparison
// would deny. A left marker needs its string, an operator and a right operand, so in "x -a -l a
// -eq" the three tokens left are too few, and "-l" is judged as a unary operator. "( 1 -eq -l ) )"
// is sized three by its first ")", yet the marker takes that ")" as a string of length 1 and the
// second one closes the group: 1 equals 1, true. With 2 on the left it is false.
INSTANTIATE_TEST_SUITE_P(LengthOperands, CliTest, testing::ValuesIn(LENGTH_OPERANDS), row_name);

// Integer operands: blanks, signs and leading zeros are allowed, anything
// else and anything outside the signed 64-bit range is rejected.
cli_case const INTEGER_OPERANDS[] = {
    {"LeadingBlank", {" 12", "-eq", "12"}, EXIT_TRUE, ""},
    {"TrailingBlank", {"12 ", "-eq", "12"}, EXIT_TRUE, ""},
    {"TabsAndSpacesAround", {"\t -3\t", "-eq", "-3"}, EXIT_TRUE, ""},
    {"PlusSign", {"+7", "-eq", "7"}, EXIT_TRUE, ""},
    {"MinusZeroIsPlusZero", {"-0", "-eq", "+0"}, EXIT_TRUE, ""},
    {"LeadingZerosAreDecimal", {"010", "-eq", "10"}, EXIT_TRUE, ""},
    {"LeadingZerosBeforeLargest", {"0000000000000000000000009223372036854775807", "-eq",
                                   "9223372036854775807"}, EXIT_TRUE, ""},
    {"LeadingZerosBeforeSmallest", {"-0000000000000000000000009223372036854775808", "-eq",
                                    "-9223372036854775808"}, EXIT_TRUE, ""},
    {"BlanksAroundSmallest", {" -9223372036854775808\t", "-lt", "0"}, EXIT_TRUE, ""},

    {"TwoToTheSixtyThreeIsRejected", {"9223372036854775807", "-gt", "9223372036854775808"},
     EXIT_ERROR, "after -gt: integer expression expected\n"},
    {"BelowSmallestIsRejected", {"-9223372036854775809", "-lt", "0"}, EXIT_ERROR,
     "before -lt: integer expression expected\n"},
    {"TwoToTheSixtyFourIsRejected", {"18446744073709551616", "-eq", "0"}, EXIT_ERROR,
     "before -eq: integer expression expected\n"},
    {"AllOnesIsRejected", {"18446744073709551615", "-eq", "-1"}, EXIT_ERROR,
     "before -eq: integer expression expected\n"},
    {"MinusTwoToTheSixtyFourIsRejected", {"0", "-ne", "-18446744073709551616"}, EXIT_ERROR,
     "after -ne: integer expression expected\n"},
    {"HugeNumberIsRejected", {"1", "-le", "123456789012345678901234567890"}, EXIT_ERROR,
     "after -le: integer expression expected\n"},

    {"EmptyIsRejected", {EMPTY, "-eq", "0"}, EXIT_ERROR, "before -eq: integer expression expected\n"},
    {"BlanksOnlyAreRejected", {"0", "-eq", " \t"}, EXIT_ERROR,
     "after -eq: integer expression expected\n"},
    {"PlusAloneIsRejected", {"+", "-eq", "0"}, EXIT_ERROR, "before -eq: integer expression expected\n"},
    {"MinusAloneIsRejected", {"0", "-eq", "-"}, EXIT_ERROR, "after -eq: integer expression expected\n"},
    {"SignThenBlankIsRejected", {"- 1", "-eq", "-1"}, EXIT_ERROR,
     "before -eq: integer expression expected\n"},
    {"TwoMinusSignsAreRejected", {"--1", "-eq", "1"}, EXIT_ERROR,
     "before -eq: integer expression expected\n"},
    {"PlusMinusIsRejected", {"+-1", "-eq", "-1"}, EXIT_ERROR,
     "before -eq: integer expression expected\n"},
    {"TwoNumbersAreRejected", {"1 2", "-eq", "1"}, EXIT_ERROR,
     "before -eq: integer expression expected\n"},
    {"SuffixIsRejected", {"12a", "-eq", "12"}, EXIT_ERROR, "before -eq: integer expression expected\n"},
    {"HexIsRejected", {"0x10", "-eq", "16"}, EXIT_ERROR, "before -eq: integer expression expected\n"},
    {"FractionIsRejected", {"1", "-lt", "1.5"}, EXIT_ERROR, "after -lt: integer expression expected\n"},
    {"TrailingNewlineIsRejected", {"12\n", "-eq", "12"}, EXIT_ERROR,
     "before -eq: integer expression expected\n"},
    {"LeadingNewlineIsRejected", {"\n12", "-eq", "12"}, EXIT_ERROR,
     "before -eq: integer expression expected\n"},
    {"CarriageReturnIsRejected", {"12", "-eq", "12\r"}, EXIT_ERROR,
     "after -eq: integer expression expected\n"},
    {"VerticalTabIsRejected", {"12", "-eq", "\v12"}, EXIT_ERROR,
     "after -eq: integer expression expected\n"},
    {"FormFeedIsRejected", {"12", "-eq", "12\f"}, EXIT_ERROR,
     "after -eq: integer expression expected\n"},
    {"NonAsciiDigitIsRejected", {"\xd9\xa1", "-eq", "1"}, EXIT_ERROR,
     "before -eq: integer expression expected\n"},
};

// The rejected numbers are chosen so that a wrapped value would give a plausible answer:
// 18446744073709551616 wraps to 0 and 18446744073709551615 to -1, each equal to the number beside
// it. Clamping shows as well, since 9223372036854775809 below zero would simply compare as less
// than 0. Leading zeros make the text longer than any 64-bit number but not its value larger, so a
// limit on the digit count would be wrong; and 010 is ten, not the eight of octal. Only space and
// tab count as blanks, although isspace also accepts newline, carriage return, vertical tab and
// form feed.
INSTANTIATE_TEST_SUITE_P(IntegerOperands, CliTest, testing::ValuesIn(INTEGER_OPERANDS), row_name);

// The file comparisons run in a directory of their own, made afresh for each
// test, with modification times set to the nanosecond.
class FileOperatorTest : public testing::TestWithParam<cli_case> {
protected:
    void SetUp() override
    {
        // A fatal failure inside the constructor does not by itself leave SetUp. The macro checks
        // for one and returns, before path() is used on a directory that may not be there.
        ASSERT_NO_FATAL_FAILURE(directory_.emplace());

        // This file and the next differ in whole seconds and share their nanoseconds, so the
        // seconds alone decide between them.
        make_file("old", 1000, 0);
        make_file("new", 2000, 0);
        // Apart only in nanoseconds: whole seconds would call them equal.
        make_file("early", 3000, 100'000'000);
        // The same time as "early" to the nanosecond, under another inode: neither "-nt" nor "-ot"
        // may hold between the two.
        make_file("early_twin", 3000, 100'000'000);
        // The smallest possible step. Times cut to microseconds would be 100000 for this file and
        // for "early", and the two would look equally old.
        make_file("one_nanosecond_later", 3000, 100'000'001);
        make_file("late", 3000, 900'000'000);
        // More nanoseconds than "early", but a second before it.
        make_file("end_of_second", 2999, 999'999'999);
        // A negative number of seconds. Compared as unsigned it would be the newest file of all
        // instead of the oldest.
        make_file("before1970", -100, 0);
        // A file whose name is the length marker itself, for the rows where three tokens leave
        // "-l" no other reading than a name.
        make_file("-l", 1000, 0);
        // A second name for one inode, so it shares the time of "new" as well as its identity.
        // link() needs the file to exist, so it comes after make_file.
        ASSERT_EQ(link(path("new").c_str(), path("hard").c_str()), 0);
        ASSERT_EQ(link(path("-l").c_str(), path("same_as_dash_l").c_str()), 0);
        // The links themselves are made now, later than any of the times
        // above; only their targets' times may count.
        ASSERT_EQ(symlink("new", path("soft").c_str()), 0);
        // The link with the decisive times: its target dates from second 1000, before "new" at
        // 2000, while the link itself is newer than both. Using lstat would reverse the answers
        // for it. A relative target is resolved from the link's own directory, so it works
        // whatever the current directory is.
        ASSERT_EQ(symlink("old", path("soft_old").c_str()), 0);
        // Nothing creates "missing" or "missing2", so this link exists but following it fails.
        ASSERT_EQ(symlink("missing", path("dangling").c_str()), 0);
        ASSERT_EQ(mkdir(path("dir").c_str(), 0755), 0);
    }

    // gtest calls this even after SetUp has failed; resetting an empty optional then does nothing.
    void TearDown() override { directory_.reset(); }

    // Dereferences directory_, so it may be called only between a successful emplace in SetUp and
    // the reset in TearDown. The callers pass c_str() of the returned temporary, which lives until
    // the end of the full expression, long enough for the system call.
    std::string path(char const* name) const { return *directory_ / name; }

    // Creates `name` and sets its access and modification times.
    void make_file(char const* name, time_t seconds, long nanoseconds)
    {
        // The stream is a temporary, closed at the end of this statement. Kept open, it would
        // write its buffer only after utimensat, and that write would set the modification time
        // back to now.
        std::ofstream(path(name)) << name;
        // utimensat takes the access time first and the modification time second.
        timespec const times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        // A failed assertion leaves make_file only, and SetUp goes on with the next file; gtest
        // still skips the test body, because it looks for fatal failures after SetUp.
        ASSERT_EQ(utimensat(AT_FDCWD, path(name).c_str(), times, 0), 0) << name;
        // Reads the time back, because a filesystem with coarser timestamps may round it without
        // an error. "early" and "one_nanosecond_later" would then be equal, and the rows would
        // blame the program for it.
        struct stat status;
        ASSERT_EQ(stat(path(name).c_str(), &status), 0);
        ASSERT_EQ(status.st_mtim.tv_sec, seconds) << name;
        ASSERT_EQ(status.st_mtim.tv_nsec, nanoseconds) << name;
    }

    // Optional so that the directory is made in SetUp and not in the fixture's constructor, where
    // gtest's fatal assertions cannot be used.
    std::optional<temp_dir> directory_;
};

TEST_P(FileOperatorTest, StatusAndStderrAreExact)
{
    // A copy for the lambda to capture by value, so that the hook does not reach back into the
    // fixture.
    std::string const directory = directory_->path();
    // The hook moves to the test's directory, so that the rows can use bare names such as "new".
    // If that fails, 126 is none of the three statuses a row can expect, so the failure is not
    // taken for an answer. _exit runs no atexit handlers and flushes no stdio buffers.
    expect_row(GetParam(), {.in_child = [directory] {
        if (chdir(directory.c_str()) != 0)
            _exit(126);
    }});
}

char const* const NT_WITH_LENGTH = "-nt does not accept -l\n";
char const* const OT_WITH_LENGTH = "-ot does not accept -l\n";
char const* const EF_WITH_LENGTH = "-ef does not accept -l\n";

// "end_of_second" is 2999.999999999 and "early" 3000.1, so comparing nanoseconds before seconds
// would get their order wrong. A file that cannot be found counts as older than any that can: "old
// -nt missing" and "missing -ot old" are both true, while two missing files are neither newer nor
// older than each other. "-ef" needs both files to exist, so "missing -ef missing" is false
// although the names are the same.
cli_case const FILE_OPERATORS[] = {
    {"NewerIsNewer", {"new", "-nt", "old"}, EXIT_TRUE, ""},
    {"OlderIsNotNewer", {"old", "-nt", "new"}, EXIT_FALSE, ""},
    {"OlderIsOlder", {"old", "-ot", "new"}, EXIT_TRUE, ""},
    {"NewerIsNotOlder", {"new", "-ot", "old"}, EXIT_FALSE, ""},
    {"FileIsNotNewerThanItself", {"new", "-nt", "new"}, EXIT_FALSE, ""},
    {"FileIsNotOlderThanItself", {"new", "-ot", "new"}, EXIT_FALSE, ""},
    {"LaterNanosecondIsNewer", {"late", "-nt", "early"}, EXIT_TRUE, ""},
    {"EarlierNanosecondIsNotNewer", {"early", "-nt", "late"}, EXIT_FALSE, ""},
    {"EarlierNanosecondIsOlder", {"early", "-ot", "late"}, EXIT_TRUE, ""},
    {"LaterNanosecondIsNotOlder", {"late", "-ot", "early"}, EXIT_FALSE, ""},
    {"OneNanosecondLaterIsNewer", {"one_nanosecond_later", "-nt", "early"}, EXIT_TRUE, ""},
    {"OneNanosecondEarlierIsOlder", {"early", "-ot", "one_nanosecond_later"}, EXIT_TRUE, ""},
    {"SameNanosecondIsNotNewer", {"early_twin", "-nt", "early"}, EXIT_FALSE, ""},
    {"SameNanosecondIsNotOlder", {"early_twin", "-ot", "early"}, EXIT_FALSE, ""},
    {"EarlierSecondIsNotNewer", {"end_of_second", "-nt", "early"}, EXIT_FALSE, ""},
    {"EarlierSecondIsOlder", {"end_of_second", "-ot", "early"}, EXIT_TRUE, ""},
    {"BeforeEpochIsOlder", {"before1970", "-ot", "old"}, EXIT_TRUE, ""},
    {"AfterEpochIsNewerThanBefore", {"old", "-nt", "before1970"}, EXIT_TRUE, ""},
    {"ExistingIsNewerThanMissing", {"old", "-nt", "missing"}, EXIT_TRUE, ""},
    {"MissingIsNotNewer", {"missing", "-nt", "old"}, EXIT_FALSE, ""},
    {"MissingIsOlderThanExisting", {"missing", "-ot", "old"}, EXIT_TRUE, ""},
    {"ExistingIsNotOlderThanMissing", {"old", "-ot", "missing"}, EXIT_FALSE, ""},
    {"TwoMissingAreNotNewer", {"missing", "-nt", "missing2"}, EXIT_FALSE, ""},
    {"TwoMissingAreNotOlder", {"missing", "-ot", "missing2"}, EXIT_FALSE, ""},
    {"DanglingLinkCountsAsMissing", {"old", "-nt", "dangling"}, EXIT_TRUE, ""},
    {"EmptyNameCountsAsMissing", {EMPTY, "-ot", "old"}, EXIT_TRUE, ""},
    {"LinkIsJudgedByItsTarget", {"soft_old", "-nt", "new"}, EXIT_FALSE, ""},
    {"LinkToOlderIsOlder", {"soft_old", "-ot", "new"}, EXIT_TRUE, ""},
    {"FileThroughDirectory", {"dir/../new", "-nt", "old"}, EXIT_TRUE, ""},

    {"FileIsItself", {"new", "-ef", "new"}, EXIT_TRUE, ""},
    {"HardLinkIsTheSameFile", {"new", "-ef", "hard"}, EXIT_TRUE, ""},
    {"SameFileFromTheLink", {"hard", "-ef", "new"}, EXIT_TRUE, ""},
    {"SymbolicLinkIsItsTarget", {"soft", "-ef", "new"}, EXIT_TRUE, ""},
    {"TargetIsItsSymbolicLink", {"new", "-ef", "soft"}, EXIT_TRUE, ""},
    {"SymbolicAndHardLinks", {"soft", "-ef", "hard"}, EXIT_TRUE, ""},
    {"DirectoryAndDot", {"dir", "-ef", "dir/."}, EXIT_TRUE, ""},
    {"DifferentFiles", {"new", "-ef", "old"}, EXIT_FALSE, ""},
    {"LinkToAnotherFile", {"soft_old", "-ef", "new"}, EXIT_FALSE, ""},
    {"MissingIsNotItself", {"missing", "-ef", "missing"}, EXIT_FALSE, ""},
    {"DanglingLinkIsNotItself", {"dangling", "-ef", "dangling"}, EXIT_FALSE, ""},
    {"ExistingAndMissing", {"new", "-ef", "missing"}, EXIT_FALSE, ""},
    {"MissingAndExisting", {"missing", "-ef", "new"}, EXIT_FALSE, ""},
    {"FileComparisonsInGrammar", {"new", "-nt", "old", "-a", "hard", "-ef", "new"}, EXIT_TRUE, ""},

    // Three tokens leave no room for a marker: "-l" is a file name.
    {"FileNamedDashLOnTheRight", {"same_as_dash_l", "-ef", "-l"}, EXIT_TRUE, ""},
    {"OtherFileAndDashL", {"new", "-ef", "-l"}, EXIT_FALSE, ""},
    {"FileNamedDashLOnBothSides", {"-l", "-ef", "-l"}, EXIT_TRUE, ""},
    {"FileNamedDashLOnTheLeft", {"-l", "-nt", "missing"}, EXIT_TRUE, ""},

    {"NewerWithLeftLength", {"-l", "new", "-nt", "old"}, EXIT_ERROR, NT_WITH_LENGTH},
    {"NewerWithRightLength", {"new", "-nt", "-l", "old"}, EXIT_ERROR, NT_WITH_LENGTH},
    {"OlderWithLeftLength", {"-l", "old", "-ot", "new"}, EXIT_ERROR, OT_WITH_LENGTH},
    {"OlderWithRightLength", {"old", "-ot", "-l", "new"}, EXIT_ERROR, OT_WITH_LENGTH},
    {"SameWithLeftLength", {"-l", "new", "-ef", "new"}, EXIT_ERROR, EF_WITH_LENGTH},
    {"SameWithRightLength", {"new", "-ef", "-l", "new"}, EXIT_ERROR, EF_WITH_LENGTH},
    {"SameWithBothLengths", {"-l", "new", "-ef", "-l", "new"}, EXIT_ERROR, EF_WITH_LENGTH},
    {"LengthAfterFalseAnd", {EMPTY, "-a", "new", "-nt", "-l", "old"}, EXIT_ERROR, NT_WITH_LENGTH},
    {"RightMarkerPastGroupEnd", {"(", "new", "-nt", "-l", ")", ")"}, EXIT_ERROR, NT_WITH_LENGTH},
};

// The token count decides whether "-l" is a marker. "new -ef -l" has nothing after "-l", so it
// names a file; "new -ef -l new" has, so it is a marker and an error. That error does not wait for
// the files or the left side of "-a": an empty string before "-a new -nt -l old" still reports it.
// In "( new -nt -l ) )" the marker takes the first ")" as its string, which is again an error.
INSTANTIATE_TEST_SUITE_P(FileOperators, FileOperatorTest, testing::ValuesIn(FILE_OPERATORS),
                         row_name);

// Two files with one inode number on different devices.  Inode numbers
// repeat across filesystems (on Linux the roots of /proc, /sys and the
// other pseudo filesystems are all inode 1), and no test directory can make
// such a pair, so one is looked for among the usual mount points.
std::optional<std::pair<char const*, char const*>> same_inode_on_two_devices()
{
    // Any of these may be absent or unreadable; such an entry simply matches nothing. The array is
    // local, but its elements point at literals, so the pair handed back stays valid.
    char const* const mount_points[] = {
        "/proc", "/sys", "/dev", "/dev/pts", "/dev/mqueue", "/dev/shm",
        "/sys/fs/cgroup", "/sys/kernel/debug", "/sys/kernel/security", "/run",
    };
    // Filled inside the condition of the inner loop. The "&&" chain reads the inode and device
    // numbers only after both stat calls have succeeded, so its order must stay.
    struct stat first;
    struct stat second;
    // right starts one past left, so each pair is tried once and no entry with itself: ten mount
    // points give at most 45 pairs. The search ends at the first pair that fits.
    for (char const* const* left = std::begin(mount_points); left != std::end(mount_points); ++left)
        for (char const* const* right = left + 1; right != std::end(mount_points); ++right)
            if (stat(*left, &first) == 0 && stat(*right, &second) == 0
                && first.st_ino == second.st_ino && first.st_dev != second.st_dev)
                return std::pair{*left, *right};
    return std::nullopt;
}

// Guards the device half of the identity check: a program that compared inode numbers alone would
// answer true here, and would still pass the rows of FILE_OPERATORS, whose files share one
// directory.
TEST(SameFile, SameInodeOnAnotherDeviceIsAnotherFile)
{
    auto const pair = same_inode_on_two_devices();
    // GTEST_SKIP returns from the test, so the optional is dereferenced below only when it holds a
    // pair, and the run is reported as skipped instead of passed.
    if (!pair)
        GTEST_SKIP() << "no two of the mount points tried share an inode number "
                        "on different devices";
    auto const [left, right] = *pair;
    // The pair depends on the machine and the rows below have empty names, so a failure message
    // needs the two paths from here.
    SCOPED_TRACE(std::string(left) + " -ef " + right);
    // Asked in both orders, since a fault in reading just one side could still give the right
    // answer in the other.
    expect_row({"", {left, "-ef", right}, EXIT_FALSE, ""});
    expect_row({"", {right, "-ef", left}, EXIT_FALSE, ""});
    // Each is still itself, so the answers above are not a failed stat.
    expect_row({"", {left, "-ef", left}, EXIT_TRUE, ""});
}

// The diagnostic starts with element 0 of the argument vector exactly as the
// program received it.
TEST(InvocationName, IsPrintedExactlyAsReceived)
{
    // Each name would show a different kind of meddling: the ones with slashes would be cut to
    // their last part, "%s%n" would be expanded if it were used as a format, and "brimwell:" must
    // keep its own colon, giving "brimwell:: argument expected".
    char const* const names[] = {
        "prog",
        "/usr/local/bin/brimwell",
        "./brimwell",
        "../a dir/with blanks/name",
        "%s%n",
        "brimwell:",
    };
    for (char const* name : names) {
        // The same assertion runs for every name, so the trace tells which one failed.
        SCOPED_TRACE(name);
        // Two plain words are a short way to a diagnostic. The expected line is joined by hand
        // here, not by diagnostic_line, so the check of the prefix does not rest on that helper.
        expect_exit(run_brimwell({"x", "y"}, {.invocation_name = name}), EXIT_ERROR,
                    std::string(name) + ": argument expected\n");
    }
}

// These runs set no invocation_name, so the expected prefix is the path from brimwell_path().
TEST(InvocationName, ThePathStartedIsThePrefix)
{
    // Four shapes of message behind the same prefix: a fixed text, one that says where an operand
    // stood, one that names the token found, and one about a length marker. The leading ": "
    // belongs to the expected text because the path is put directly before it.
    std::pair<std::vector<std::string>, char const*> const runs[] = {
        {{"a", "b", "c", "d", "e"}, ": too many arguments\n"},
        {{"x", "-eq", "1"}, ": before -eq: integer expression expected\n"},
        {{"(", "x", "-a", "y", "z"}, ": ')' expected, found z\n"},
        {{"-l", "a", "-ef", "b"}, ": -ef does not accept -l\n"},
    };
    for (auto const& [operands, message] : runs) {
        expect_exit(run_brimwell(operands), EXIT_ERROR, brimwell_path() + message);
    }
}

} // namespace
