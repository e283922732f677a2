// write_diagnostic in-process, with formats of the test's own: how the
// printer reads a format, which it must do as printf would, and how it
// writes the invocation name and the token.  No catalog is bound, so a
// message is its own translation.  The messages themselves, through the
// whole program, are tested in tests/program/.

#include "support/diagnostic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// What write_diagnostic(message, token) writes to standard error under
// `name`; standard error is a temporary file meanwhile.
std::string written(char const* name, char const* message, char const* token)
{
    std::FILE* const file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr)
        return "";
    invocation_name = name;
    std::fflush(stderr);
    int const saved = dup(STDERR_FILENO);
    dup2(fileno(file), STDERR_FILENO);
    write_diagnostic(message, token);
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
// print it, "%%" as one '%', whatever the token holds.
format_case const FORMATS[] = {
    {"PlainText", "plain text\n", nullptr, "plain text\n"},
    {"TokenInTheMiddle", "a %s b\n", "x", "a x b\n"},
    {"TokenFirst", "%s: b\n", "x", "x: b\n"},
    {"TokenLast", "found %s", "x", "found x"},
    {"NumberedConversion", "%1$s first\n", "x", "x first\n"},
    {"DoublePercentIsOne", "100%% sure: %s\n", "x", "100% sure: x\n"},
    {"DoublePercentAtTheEnd", "%s 5%%", "x", "x 5%"},
    {"DoublePercentWithoutToken", "100%%\n", nullptr, "100%\n"},
    {"PercentInTokenIsText", "%s\n", "%s%%%n", "%s%%%n\n"},
    {"BackslashInFormatIsText", "a\\b %s\n", "x", "a\\b x\n"},
    // A catalog's control bytes are its own, and stay.
    {"TabInFormatStays", "a\t%s\n", "x", "a\tx\n"},
    {"EmptyToken", "[%s]\n", "", "[]\n"},
    {"NoTokenForAConversion", "[%s]\n", nullptr, "[]\n"},
    // A message without a conversion is no format: a lone '%' stays.
    {"LonePercentStays", "50% off", nullptr, "50% off"},
    {"PercentAtTheEndStays", "off %", nullptr, "off %"},
};

class FormatTest : public testing::TestWithParam<format_case> {};

TEST_P(FormatTest, ReadAsPrintfWould)
{
    format_case const& row = GetParam();
    EXPECT_EQ(written("prog", row.message, row.token), std::string("prog: ") + row.err);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatTest, testing::ValuesIn(FORMATS),
                         [](auto const& info) { return std::string(info.param.name); });

// Longer than the printer's buffer, so that it is written out in pieces: a
// piece must end neither inside an escape nor early.
TEST(LongTextTest, EscapesAcrossTheBufferAreWhole)
{
    std::string token;
    std::string shown;
    for (int i = 0; i < 300; ++i) {
        token += "a\033";
        shown += "a\\033";
    }
    std::string const name(1000, 'n');
    EXPECT_EQ(written(name.c_str(), "<%s>\n", token.c_str()),
              name + ": <" + shown + ">\n");
}

} // namespace
