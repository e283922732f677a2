// write_diagnostic in-process, with formats of the test's own: how the
// printer reads a format, which it must do as printf would, how it ends the
// line, and how it shows the bytes of the invocation name, the token and
// the text of the message.  No catalog is bound, so a message is its own
// translation.  The messages themselves, through the whole program, are
// tested in tests/program/.

#include "support/diagnostic.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <unistd.h>

namespace {

// What write_diagnostic(message, token, error_number) writes to standard
// error under `name`; standard error is a temporary file meanwhile.
std::string written(char const* name, char const* message, char const* token,
                    int error_number = 0)
{
    std::FILE* const file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr)
        return "";
    invocation_name = name;
    std::fflush(stderr);
    int const saved = dup(STDERR_FILENO);
    dup2(fileno(file), STDERR_FILENO);
    write_diagnostic(message, token, error_number);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::getc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

struct format_case {
    char const* name;          // test name: letters and digits
    char const* message;
    char const* token;
    char const* err;           // exact output after "prog: "
};

void PrintTo(format_case const& row, std::ostream* out)
{
    *out << row.name;
}

// A translator writes a format; its own text comes out as printf would
// print it, "%%" as one '%', whatever the token holds.  The line always
// ends with one newline, which a newline ending the format stands for.
format_case const FORMATS[] = {
    {"PlainText", "plain text\n", nullptr, "plain text\n"},
    {"TokenInTheMiddle", "a %s b\n", "x", "a x b\n"},
    {"TokenFirst", "%s: b\n", "x", "x: b\n"},
    {"TokenLast", "found %s", "x", "found x\n"},
    {"NumberedConversion", "%1$s first\n", "x", "x first\n"},
    {"DigitsWithoutDollarAreText", "[%1ss] %s\n", "x", "[%1ss] x\n"},
    {"DoublePercentIsOne", "100%% sure: %s\n", "x", "100% sure: x\n"},
    {"DoublePercentAtTheEnd", "%s 5%%", "x", "x 5%\n"},
    {"DoublePercentWithoutToken", "100%%\n", nullptr, "100%\n"},
    {"PercentInTokenIsText", "%s\n", "%s%%%n", "%s%%%n\n"},
    {"BackslashInFormatIsText", "a\\b %s\n", "x", "a\\b x\n"},
    {"EmptyToken", "[%s]\n", "", "[]\n"},
    {"NoTokenForAConversion", "[%s]\n", nullptr, "[]\n"},
    // A message without a conversion is no format: a lone '%' stays.
    {"LonePercentStays", "50% off", nullptr, "50% off\n"},
    {"PercentAtTheEndStays", "off %", nullptr, "off %\n"},
    // Only a newline that ends the text ends the line: any other is shown,
    // like every control byte of the text, so that a catalog cannot make
    // a second line either.
    {"NewlineInTheMiddleIsShown", "a\nb\n", nullptr, "a\\012b\n"},
    {"OnlyTheLastOfTwoNewlinesEndsTheLine", "a\n\n", nullptr, "a\\012\n"},
    {"NewlineBeforeTheTokenIsShown", "a\n%s\n", "x", "a\\012x\n"},
    {"TabInFormatIsShown", "a\t%s\n", "x", "a\\011x\n"},
    {"NewlineAloneIsAnEmptyMessage", "\n", nullptr, "\n"},
};

class FormatTest : public testing::TestWithParam<format_case> {};

TEST_P(FormatTest, ReadAsPrintfWould)
{
    format_case const& row = GetParam();
    EXPECT_EQ(written("prog", row.message, row.token), std::string("prog: ") + row.err);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatTest, testing::ValuesIn(FORMATS),
                         [](auto const& info) { return std::string(info.param.name); });

// What a terminal would act on, in each place the line takes text from,
// and the bytes around it that must stay as they are.  The bytes decide,
// not the locale: no locale is set up here.
struct character_case {
    char const* name;      // test name: letters and digits
    char const* in;
    char const* shown;
};

void PrintTo(character_case const& row, std::ostream* out)
{
    *out << row.name;
}

character_case const CHARACTERS[] = {
    // C0 controls and DEL.
    {"Newline", "a\nb", "a\\012b"},
    {"EscapeSequence", "\x1b[31mred", "\\033[31mred"},
    {"FirstAndLastC0", "\x01\x1f", "\\001\\037"},
    {"Delete", "\x7f", "\\177"},
    {"BlankAndTildeStay", " ~", " ~"},
    // C1 controls in UTF-8, U+0080 to U+009F: both bytes.
    {"C1ControlSequenceIntroducer", "x\xc2\x9b" "31m", "x\\302\\23331m"},
    {"C1NextLine", "a\xc2\x85" "b", "a\\302\\205b"},
    {"FirstAndLastC1", "\xc2\x80\xc2\x9f", "\\302\\200\\302\\237"},
    {"NoBreakSpaceAfterC1Stays", "\xc2\xa0", "\xc2\xa0"},
    // A byte 0x80-0x9F outside a well-formed sequence, a C1 control
    // itself in an 8-bit character set; other lone bytes stay.
    {"LoneControlSequenceIntroducer", "\x9b" "31m", "\\23331m"},
    {"LoneFirstAndLastC1Bytes", "\x80\x9f", "\\200\\237"},
    {"LoneHighBytesStay", "\xa0\xc3\xff", "\xa0\xc3\xff"},
    {"SequenceCutShort", "\xe2\x80", "\xe2\\200"},
    {"OverlongForm", "\xc1\x9b", "\xc1\\233"},
    {"Surrogate", "\xed\xa0\x80", "\xed\xa0\\200"},
    {"PastTheLastCodePoint", "\xf4\x90\x80\x80", "\xf4\\220\\200\\200"},
    // Bidirectional embedding, override and isolate controls: all three
    // bytes; their neighbours stay.
    {"LeftToRightEmbedding", "\xe2\x80\xaa", "\\342\\200\\252"},
    {"RightToLeftOverride", "a\xe2\x80\xae" "b", "a\\342\\200\\256b"},
    {"LeftToRightIsolate", "\xe2\x81\xa6", "\\342\\201\\246"},
    {"PopDirectionalIsolate", "\xe2\x81\xa9", "\\342\\201\\251"},
    {"ParagraphSeparatorStays", "\xe2\x80\xa9", "\xe2\x80\xa9"},
    {"NarrowNoBreakSpaceStays", "\xe2\x80\xaf", "\xe2\x80\xaf"},
    {"InvisiblePlusStays", "\xe2\x81\xa4", "\xe2\x81\xa4"},
    {"InhibitSymmetricSwappingStays", "\xe2\x81\xaa", "\xe2\x81\xaa"},
    // Letters whose UTF-8 form holds a byte 0x80-0x9F stay whole.
    {"SharpS", "\xc3\x9f", "\xc3\x9f"},
    {"EuroSign", "\xe2\x82\xac", "\xe2\x82\xac"},
    {"Letters", "\xc3\x9c" "bung \xc4\x9f \xd0\x96", "\xc3\x9c" "bung \xc4\x9f \xd0\x96"},
    {"FourByteCharacter", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    {"BackslashStays", "a\\012b\\", "a\\012b\\"},
};

enum class place { name, token, message };

char const* place_name(place where)
{
    switch (where) {
    case place::name: return "Name";
    case place::token: return "Token";
    case place::message: return "Message";
    }
    return "";
}

class CharacterTest : public testing::TestWithParam<std::tuple<character_case, place>> {};

TEST_P(CharacterTest, ShownTheSameInEveryPlace)
{
    auto const& [row, where] = GetParam();
    std::string const in = std::string("<") + row.in + ">";
    std::string const shown = std::string("<") + row.shown + ">";
    switch (where) {
    case place::name:
        EXPECT_EQ(written(in.c_str(), "m\n", nullptr), shown + ": m\n");
        break;
    case place::token:
        EXPECT_EQ(written("prog", "[%s]\n", in.c_str()), "prog: [" + shown + "]\n");
        break;
    case place::message:
        EXPECT_EQ(written("prog", (in + "\n").c_str(), nullptr), "prog: " + shown + "\n");
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CharacterTest,
    testing::Combine(testing::ValuesIn(CHARACTERS),
                     testing::Values(place::name, place::token, place::message)),
    [](auto const& info) {
        return std::string(std::get<0>(info.param).name) + "_"
             + place_name(std::get<1>(info.param));
    });

// With an error number, the line goes on with ": " and the system's text.
TEST(SystemTextTest, FollowsTheMessageOnTheSameLine)
{
    std::string const text = std::strerror(ENOSPC);
    EXPECT_EQ(written("prog", "write error", nullptr, ENOSPC),
              "prog: write error: " + text + "\n");
    EXPECT_EQ(written("prog", "ended early\n", nullptr, ENOSPC),
              "prog: ended early: " + text + "\n");
}

// Longer than the printer's buffer, so that it is written out in pieces: a
// piece must end neither inside an escape nor early.
TEST(LongTextTest, EscapesAcrossTheBufferAreWhole)
{
    std::string token;
    std::string shown;
    for (int i = 0; i < 300; ++i) {
        token += "a\033\xc2\x9b";
        shown += "a\\033\\302\\233";
    }
    std::string const name(1000, 'n');
    EXPECT_EQ(written(name.c_str(), "<%s>\n", token.c_str()),
              name + ": <" + shown + ">\n");
}

} // namespace
