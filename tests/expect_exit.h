// The check that closes most whole-program tests.
#pragma once

#include "program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The program ran and exited with `status`, wrote exactly `err` to standard
// error and nothing to standard output.
inline void expect_exit(program_result const& result, int status, std::string const& err)
{
    ASSERT_EQ(result.exec_error, 0) << "execve: " << std::strerror(result.exec_error);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.status, status);
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(result.out, "");
}
