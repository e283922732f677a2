// Whole-program behaviour: argument vectors in, status and stderr out.

#include "entry/syntax.h"
#include "program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct cli_case {
    char const* name;                  // test name: letters and digits
    std::vector<std::string> operands;
    int status;
    char const* err;                   // exact stderr after "prog: "; "" when silent
};

void PrintTo(cli_case const& row, std::ostream* out)
{
    *out << row.name;
}

class CliTest : public testing::TestWithParam<cli_case> {};

TEST_P(CliTest, StatusAndStderrAreExact)
{
    cli_case const& row = GetParam();
    program_result const result = run_brimwell(row.operands, {.invocation_name = "prog"});
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.status, row.status);
    std::string const expected = row.err[0] == '\0' ? "" : std::string("prog: ") + row.err;
    EXPECT_EQ(result.err, expected);
    EXPECT_EQ(result.out, "");
}

std::string const EMPTY;

cli_case const COUNT_RULES[] = {
    {"NoOperandsIsFalse", {}, EXIT_FALSE, ""},
    {"EmptyOperandIsFalse", {EMPTY}, EXIT_FALSE, ""},
    {"LoneDashNIsAString", {"-n"}, EXIT_TRUE, ""},
    {"TwoWordsNeedAnOperator", {"x", "y"}, EXIT_ERROR, "argument expected\n"},
};

INSTANTIATE_TEST_SUITE_P(CountRules, CliTest, testing::ValuesIn(COUNT_RULES),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
