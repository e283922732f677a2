// The binary operators on strings and integers, with the length marker "-l"
// on either side.  The file comparisons need a tree of files; they are with
// the unary file tests in files_and_strings_test.cpp.

#include "harness/cli_table.h"

#include <string>
#include <vector>

namespace {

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
    {"BothMarkersThenWord", {"-l", "abc", "=", "-l", "abc", "x"}, EXIT_ERROR, TOO_MANY_ARGUMENTS},
    {"DashLLastIsAString", {"x", "=", "-l"}, EXIT_FALSE, ""},
    {"DashLLastEqualsDashL", {"-l", "=", "-l"}, EXIT_TRUE, ""},
    {"DashLLastNotEqual", {"x", "!=", "-l"}, EXIT_TRUE, ""},
    {"RightMarkerPastGroupEnd", {"(", ")", "=", "-l", ")"}, EXIT_ERROR, GROUP_NOT_CLOSED},
    {"RightMarkerTakesCloseParen", {"(", "x", "=", "-l", ")"}, EXIT_ERROR, GROUP_NOT_CLOSED},
    {"RightMarkerThenConnectiveInGroup", {"(", "x", "=", "-l", ")", "-a", "y"}, EXIT_ERROR,
     "')' expected, found -a\n"},
};

// GoogleTest makes one test of each row and needs the generated names to be unique within an
// instantiation; the prefix keeps a row such as RightMarkerTakesCloseParen apart from its namesake
// in LengthOperands. The rows about consumed tokens work in pairs: after "abc = -l abc", which is
// true and takes four tokens, "-a" with an empty string gives false and "-a x" gives true, so the
// result shows that evaluation went on at the right token.
INSTANTIATE_TEST_SUITE_P(StringOperators, CliTest, testing::ValuesIn(STRING_OPERATORS), row_name);

// Every integer comparison against the three orders of a pair of operands,
// near zero and at the ends of the 64-bit range.
std::vector<cli_case> integer_comparison_rows()
{
    // The values 0, 1 and 2 index op_row::holds, so their order must match its columns.
    enum order { less, equal, greater };
    struct op_row {
        char const* token;
        // Stands in for the token in test names, where GoogleTest does not allow a dash.
        char const* name;
        bool holds[3];   // when less, equal, greater
    };
    // The six patterns all differ, and the pairs below cover all three orders, so an operator that
    // behaved like another would fail at least one row. The rows for -eq and -ne, -lt and -ge, and
    // -le and -gt are each other's negations.
    op_row const operators[] = {
        {"-eq", "Eq", {false, true, false}},
        {"-ne", "Ne", {true, false, true}},
        {"-lt", "Lt", {true, false, false}},
        {"-le", "Le", {true, true, false}},
        {"-gt", "Gt", {false, false, true}},
        {"-ge", "Ge", {false, true, true}},
    };
    struct pair_row {
        char const* name;
        char const* left;
        char const* right;
        // Written by hand rather than computed from the two strings, so the expected result does
        // not depend on a second parser.
        order relation;
    };
    // The extreme pairs catch shortcuts in the comparison. Subtracting the largest value from the
    // smallest gives -2^64 + 1, which wraps to 1 in 64 bits and would make MinMax look greater.
    // The operands of MaxBelowMax differ by one but round to the same double, so a comparison in
    // floating point would find them equal.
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
    // Six operators times nine pairs give 54 rows; a new operator or pair joins every combination
    // by itself.
    std::vector<cli_case> rows;
    // For -lt and MinMax the name is "LtMinMax", the relation is less, and holds[0] is true, so
    // EXIT_TRUE is expected. A comparison that does not hold is an ordinary result, not an error,
    // so the expected diagnostic is empty either way.
    for (auto const& op : operators)
        for (auto const& pair : pairs)
            rows.push_back({std::string(op.name) + pair.name, {pair.left, op.token, pair.right},
                            op.holds[pair.relation] ? EXIT_TRUE : EXIT_FALSE, ""});
    return rows;
}

// ValuesIn copies the rows out of the temporary vector, so they outlive this expression.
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
    {"RightMarkerTakesCloseParen", {"(", "1", "-eq", "-l", ")"}, EXIT_ERROR, GROUP_NOT_CLOSED},
    {"RightMarkerLengthOfCloseParen", {"(", "1", "-eq", "-l", ")", ")"}, EXIT_TRUE, ""},
    {"RightMarkerLengthOfCloseParenDiffers", {"(", "2", "-eq", "-l", ")", ")"}, EXIT_FALSE, ""},
    {"NegatedRightMarkerPastGroupEnd", {"(", "!", "1", "-eq", "-l", ")", ")"}, EXIT_FALSE, ""},
    {"RightMarkerInsideGroup", {"(", "3", "-eq", "-l", "abc", ")"}, EXIT_TRUE, ""},
};

// In "( 1 -eq -l ) )" the marker takes the first parenthesis as its string, of length 1, and the
// second closes the group, so the result is true; with 2 on the left it is false, and without the
// second parenthesis the group stays open. Lengths are in bytes: the two bytes c3 a9 encode one
// character but count as 2. Where both operands are bad, as in "x -eq y", the expected message
// names the left one, which fixes the order in which they are examined.
INSTANTIATE_TEST_SUITE_P(LengthOperands, CliTest, testing::ValuesIn(LENGTH_OPERANDS), row_name);

} // namespace
