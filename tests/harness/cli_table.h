// A table of argument vectors, each run as a test of its own: the status and
// the diagnostic it must end with.  Included by one file of a test program.
#pragma once

#include "harness/program.h"
#include "support/exit_status.h"
#include "support/messages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

struct cli_case {
    std::string name;                  // test name: letters and digits
    std::vector<std::string> operands;
    int status;
    // Exact stderr after "prog: "; "" when silent.  The messages without a
    // %s are named as support/messages.h has them.
    char const* err;
};

inline void PrintTo(cli_case const& row, std::ostream* out)
{
    *out << row.name;
}

inline std::string row_name(testing::TestParamInfo<cli_case> const& info)
{
    return info.param.name;
}

// Runs the row under the name "prog" and checks everything the program
// does: how it ended, its status, its exact diagnostic and an empty
// standard output.
inline void expect_row(cli_case const& row)
{
    expect_exit(run_brimwell(row.operands, {.invocation_name = "prog"}), row.status,
                diagnostic_line("prog", row.err));
}

class CliTest : public testing::TestWithParam<cli_case> {};

TEST_P(CliTest, StatusAndStderrAreExact)
{
    expect_row(GetParam());
}

inline std::string const EMPTY;
