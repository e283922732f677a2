// Hostile argument vectors: huge tokens and tokens of every byte.  Whatever
// comes in, the program must end with 0, 1 or 2, never by a signal, and
// write nothing to standard output.  The largest argument lists are in
// limits_test.cpp, odd invocation names in diagnostic_lines_test.cpp.

#include "harness/program.h"
#include "harness/shown.h"
#include "support/exit_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string const PROG = "prog";

// `message` as the program prints it, after the name "prog"; "" stays "".
std::string diagnostic(std::string const& message)
{
    return diagnostic_line(PROG, message);
}

struct token_case {
    char const* name;
    std::vector<std::string> operands;
    int status;
    std::string err;    // after "prog: "; "" when silent
};

void PrintTo(token_case const& row, std::ostream* out)
{
    *out << row.name;
}

class HostileTokenTest : public testing::TestWithParam<token_case> {};

TEST_P(HostileTokenTest, StatusAndStderrAreExact)
{
    token_case const& row = GetParam();
    expect_exit(run_brimwell(row.operands, {.invocation_name = PROG}), row.status,
                diagnostic(row.err));
}

constexpr std::size_t BIG_SIZE = 100 * 1024;
std::string const BIG(BIG_SIZE, 'x');
std::string const BIG_OTHER = BIG.substr(0, BIG_SIZE - 1) + "y";
std::string const BIG_FORTY_TWO = std::string(BIG_SIZE - 2, '0') + "42";

token_case const BIG_TOKENS[] = {
    {"AloneIsTrue", {BIG}, EXIT_TRUE, ""},
    {"EqualsItself", {BIG, "=", BIG}, EXIT_TRUE, ""},
    {"DiffersInTheLastByte", {BIG, "=", BIG_OTHER}, EXIT_FALSE, ""},
    {"IsNotEmpty", {"-n", BIG}, EXIT_TRUE, ""},
    {"HasItsLength", {"-l", BIG, "-eq", std::to_string(BIG_SIZE)}, EXIT_TRUE, ""},
    {"LeadingZerosAreAnInteger", {BIG_FORTY_TWO, "-eq", "42"}, EXIT_TRUE, ""},
    {"LettersAreNoInteger", {"1", "-lt", BIG}, EXIT_ERROR,
     "after -lt: integer expression expected\n"},
    {"DescriptorWithLeadingZeros", {"-t", BIG_FORTY_TWO}, EXIT_FALSE, ""},
    {"PathTooLongDoesNotExist", {"-e", BIG}, EXIT_FALSE, ""},
    {"PathTooLongIsNoSameFile", {BIG, "-ef", BIG}, EXIT_FALSE, ""},
    {"PathTooLongIsOlderThanRoot", {BIG, "-ot", "/"}, EXIT_TRUE, ""},
    {"InAChain", {BIG, "-a", BIG_OTHER, "-o", ""}, EXIT_TRUE, ""},
    {"TwoWordsNeedAnOperator", {BIG, BIG}, EXIT_ERROR, "argument expected\n"},
    {"EchoedAsTheMiddleOfThree", {"x", BIG, "y"}, EXIT_ERROR,
     BIG + ": binary operator expected\n"},
    {"EchoedWhereAGroupShouldClose", {"(", "a", "-a", "b", BIG}, EXIT_ERROR,
     "')' expected, found " + BIG + "\n"},
};

INSTANTIATE_TEST_SUITE_P(HundredKibibytes, HostileTokenTest, testing::ValuesIn(BIG_TOKENS),
    [](auto const& info) { return std::string(info.param.name); });

std::string every_byte()
{
    std::string bytes;
    for (int byte = 1; byte <= 0xFF; ++byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

std::string const ALL_BYTES = every_byte();

// `token` as a diagnostic echoes it (harness/shown.h).
std::string echoed(std::string const& token)
{
    return shown(token);
}

token_case const BINARY_TOKENS[] = {
    {"AloneIsTrue", {ALL_BYTES}, EXIT_TRUE, ""},
    {"EqualsItself", {ALL_BYTES, "=", ALL_BYTES}, EXIT_TRUE, ""},
    {"DiffersFromItsTail", {ALL_BYTES, "!=", ALL_BYTES.substr(1)}, EXIT_TRUE, ""},
    {"IsNotEmpty", {"-z", ALL_BYTES}, EXIT_FALSE, ""},
    {"HasItsLength", {"-l", ALL_BYTES, "-eq", "255"}, EXIT_TRUE, ""},
    {"IsNoFile", {"-e", ALL_BYTES}, EXIT_FALSE, ""},
    {"IsNoInteger", {ALL_BYTES, "-ge", "0"}, EXIT_ERROR,
     "before -ge: integer expression expected\n"},
    {"EchoedAsTheMiddleOfThree", {"x", ALL_BYTES, "y"}, EXIT_ERROR,
     echoed(ALL_BYTES) + ": binary operator expected\n"},
    {"EchoedWhereAGroupShouldClose", {"(", "a", "-a", "b", ALL_BYTES}, EXIT_ERROR,
     "')' expected, found " + echoed(ALL_BYTES) + "\n"},
};

INSTANTIATE_TEST_SUITE_P(EveryByte, HostileTokenTest, testing::ValuesIn(BINARY_TOKENS),
    [](auto const& info) { return std::string(info.param.name); });

// Every byte reaches standard error, a control byte in octal and any other
// as it is: "%" is not read as a format, a newline cannot end the line,
// and a byte 0x80-0x9F, a C1 control on an 8-bit terminal, is shown.
TEST(EveryByteTest, EachByteIsEchoedVisibly)
{
    for (int byte = 1; byte <= 0xFF; ++byte) {
        std::string const token = std::string("-") + static_cast<char>(byte)
                                + static_cast<char>(byte);
        SCOPED_TRACE("byte " + std::to_string(byte));
        expect_exit(run_brimwell({"x", token, "y"}, {.invocation_name = PROG}), EXIT_ERROR,
                    diagnostic(echoed(token) + ": binary operator expected\n"));
    }
}

// Each message that quotes a token, with what a terminal acts on in it:
// C0 and C1 controls, as bytes or in UTF-8, and the bidirectional controls
// that reorder the line.  They come out as a backslash and three octal
// digits a byte, so that the diagnostic stays one line and cannot steer a
// terminal.  Any other byte stays as it is: a backslash, a letter in
// UTF-8, a lone byte from 0xA0 up.
token_case const CONTROL_BYTES[] = {
    {"UnaryOperatorOfTwoTokens", {"-\n", "x"}, EXIT_ERROR,
     "-\\012: unary operator expected\n"},
    {"UnaryOperatorInTheGrammar", {"-\x1b", "x", "-a", "y"}, EXIT_ERROR,
     "-\\033: unary operator expected\n"},
    {"BinaryOperator", {"x", "a\nb", "y"}, EXIT_ERROR, "a\\012b: binary operator expected\n"},
    {"GroupClosedByOther", {"(", "a", "-a", "b", "\tc\x7f"}, EXIT_ERROR,
     "')' expected, found \\011c\\177\n"},
    {"TerminalColour", {"x", "\x1b[31mred\x1b[0m", "y"}, EXIT_ERROR,
     "\\033[31mred\\033[0m: binary operator expected\n"},
    {"WindowTitle", {"x", "\x1b]0;owned\x07", "y"}, EXIT_ERROR,
     "\\033]0;owned\\007: binary operator expected\n"},
    {"ForgedSecondLine", {"x", "y\nprog: all is well", "z"}, EXIT_ERROR,
     "y\\012prog: all is well: binary operator expected\n"},
    {"CarriageReturnAndBackspace", {"x", "a\rb\bc", "y"}, EXIT_ERROR,
     "a\\015b\\010c: binary operator expected\n"},
    {"FirstAndLastControlBytes", {"x", "\x01\x1f", "y"}, EXIT_ERROR,
     "\\001\\037: binary operator expected\n"},
    {"BlankAndTildeStay", {"x", " ~", "y"}, EXIT_ERROR, " ~: binary operator expected\n"},
    {"BackslashStays", {"x", "a\\012b\\", "y"}, EXIT_ERROR,
     "a\\012b\\: binary operator expected\n"},
    {"Utf8Stays", {"x", "Übung→ß", "y"}, EXIT_ERROR, "Übung→ß: binary operator expected\n"},
    {"LoneHighBytesFromA0Stay", {"x", "\xa0\xff", "y"}, EXIT_ERROR,
     "\xa0\xff: binary operator expected\n"},
    {"C1ControlSequenceIntroducer", {"a", "x\xc2\x9b" "31m", "b"}, EXIT_ERROR,
     "x\\302\\23331m: binary operator expected\n"},
    {"C1NextLine", {"x", "a\xc2\x85" "b", "y"}, EXIT_ERROR,
     "a\\302\\205b: binary operator expected\n"},
    {"LoneControlSequenceIntroducer", {"(", "a", "-a", "b", "\x9b" "2J"}, EXIT_ERROR,
     "')' expected, found \\2332J\n"},
    {"RightToLeftOverride", {"x", "\xe2\x80\xae" "txt.exe", "y"}, EXIT_ERROR,
     "\\342\\200\\256txt.exe: binary operator expected\n"},
    {"RightToLeftIsolate", {"(", "a", "-a", "b", "\xe2\x81\xa7"}, EXIT_ERROR,
     "')' expected, found \\342\\201\\247\n"},
    {"LettersWithC1BytesStay", {"x", "\xc3\x9f\xe2\x82\xac", "y"}, EXIT_ERROR,
     "\xc3\x9f\xe2\x82\xac: binary operator expected\n"},
    // The operand after -eq is not echoed: the place named is the
    // catalog's text.
    {"IntegerExpectedEchoesNoToken", {"1", "-eq", "\n"}, EXIT_ERROR,
     "after -eq: integer expression expected\n"},
};

INSTANTIATE_TEST_SUITE_P(ControlBytes, HostileTokenTest, testing::ValuesIn(CONTROL_BYTES),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
