// The list of every message against the files that must show it: the
// template of the catalogs, the manual page's list of diagnostics and the
// benchmark's floor of a syntax error.

#include "support/messages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string read_source_file(std::string const& relative)
{
    std::ifstream file(std::string(BRIMWELL_SOURCE_DIR) + "/" + relative);
    EXPECT_TRUE(file) << "cannot read " << relative;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines_of(std::string const& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// A one-line msgid of the template, its escapes undone.
std::string msgid_text(std::string_view line)
{
    line.remove_prefix(std::string_view("msgid \"").size());
    line.remove_suffix(1);
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
            text += line[i] == 'n' ? '\n' : line[i];
        } else {
            text += line[i];
        }
    }
    return text;
}

// The messages that po/brimwell.pot takes from support/messages.h.
std::set<std::string> template_messages()
{
    std::set<std::string> messages;
    bool from_messages_h = false;
    for (std::string const& line : lines_of(read_source_file("po/brimwell.pot"))) {
        if (line.starts_with("#: "))
            from_messages_h = line.find("src/support/messages.h") != std::string::npos;
        else if (line.starts_with("msgid \"") && from_messages_h)
            messages.insert(msgid_text(line));
    }
    return messages;
}

TEST(EveryMessage, IsWhatTheTemplateTakesFromTheHeader)
{
    std::set<std::string> const listed(std::begin(EVERY_MESSAGE), std::end(EVERY_MESSAGE));
    EXPECT_EQ(listed.size(), std::size(EVERY_MESSAGE)) << "a message is listed twice";
    EXPECT_EQ(listed, template_messages());
}

// The heading of each entry of the manual page's DIAGNOSTICS: the line
// after each .TP or .TQ up to the next section.
std::vector<std::string> manual_diagnostic_headings()
{
    std::vector<std::string> headings;
    bool in_section = false;
    bool after_tag = false;
    for (std::string const& line : lines_of(read_source_file("doc/brimwell.1.in"))) {
        if (line.starts_with(".SH "))
            in_section = line == ".SH DIAGNOSTICS";
        else if (in_section && after_tag)
            headings.push_back(line);
        after_tag = in_section && (line == ".TP" || line == ".TQ");
    }
    return headings;
}

// `text` as roff source writes it: a minus sign for each '-' and a
// typewriter quote for each '\''.
std::string as_roff(std::string_view text)
{
    std::string roff;
    for (char const c : text) {
        if (c == '-')
            roff += "\\-";
        else if (c == '\'')
            roff += "\\(aq";
        else
            roff += c;
    }
    return roff;
}

// Whether `heading` shows `message`: the parts of its text around the %s,
// in order, without the final newline.
bool shows(std::string const& heading, std::string_view message)
{
    if (message.ends_with('\n'))
        message.remove_suffix(1);
    std::size_t from = 0;
    while (!message.empty()) {
        std::size_t const mark = message.find("%s");
        std::string const part = as_roff(message.substr(0, mark));
        std::size_t const found = heading.find(part, from);
        if (found == std::string::npos)
            return false;
        from = found + part.size();
        message.remove_prefix(mark == std::string_view::npos ? message.size() : mark + 2);
    }
    return true;
}

TEST(EveryMessage, HeadsAnEntryOfTheManualPage)
{
    std::vector<std::string> const headings = manual_diagnostic_headings();
    ASSERT_FALSE(headings.empty()) << "no DIAGNOSTICS section in doc/brimwell.1.in";
    for (char const* message : EVERY_MESSAGE) {
        bool found = false;
        for (std::string const& heading : headings)
            found = found || shows(heading, message);
        EXPECT_TRUE(found) << "doc/brimwell.1.in lists no diagnostic \"" << message << "\"";
    }
}

// bench/floor.c is C, which cannot include the header, and prints the
// message of "brimwell x y" as the floor of a syntax error.
TEST(EveryMessage, ArgumentExpectedIsWhatTheErrorFloorPrints)
{
    std::string literal = "\"";
    for (char const c : std::string_view(ARGUMENT_EXPECTED))
        literal += c == '\n' ? std::string("\\n") : std::string(1, c);
    literal += '"';
    EXPECT_NE(read_source_file("bench/floor.c").find("#define FLOOR_MESSAGE " + literal),
              std::string::npos)
        << "bench/floor.c does not define FLOOR_MESSAGE as " << literal;
}

} // namespace
