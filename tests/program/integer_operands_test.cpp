// What the integer comparisons take for an integer.

#include "harness/cli_table.h"

namespace {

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

// Turns each row of the table into its own CliTest case, so a new row needs no further code, but
// googletest requires the name that row_name yields to be unique within this suite and made of
// letters, digits and underscores. A rejecting row spoils just one operand, because the expected
// message tells which side failed: "before -eq" for the left, "after -eq" for the right. Several
// values are picked so that a wrong conversion would show: 18446744073709551615 wrapped to 64 bits
// equals -1 and would give EXIT_TRUE instead of EXIT_ERROR, and "010" read as octal would be 8,
// not 10.
INSTANTIATE_TEST_SUITE_P(IntegerOperands, CliTest, testing::ValuesIn(INTEGER_OPERANDS), row_name);

} // namespace
