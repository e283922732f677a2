// Which tokens are binary operators: only whole, exact matches count.  The
// operators themselves are tested on the whole program, in
// program/comparisons_test.cpp and program/files_and_strings_test.cpp.

#include "eval/binary.h"

#include <gtest/gtest.h>

namespace {

struct operator_case {
    char const* token;
    int expected;
};

constexpr operator_case BINARY_OPERATOR_CASES[] = {
    {"=", 1}, {"!=", 1}, {"-nt", 1}, {"-ot", 1}, {"-ef", 1}, {"-eq", 1},
    {"-ne", 1}, {"-lt", 1}, {"-le", 1}, {"-gt", 1}, {"-ge", 1},
    // Prefixes, extensions and neighbours of the operators.
    {"", 0}, {"-", 0}, {"!", 0}, {"==", 0}, {"=!", 0}, {"!==", 0},
    {"-e", 0}, {"-eqq", 0}, {"-eq=", 0}, {"eq", 0}, {"-EQ", 0}, {"--eq", 0},
    {"-a", 0}, {"-o", 0}, {"-l", 0}, {"-n", 0}, {"-ntx", 0}, {"x", 0},
};

TEST(IsBinaryOp, AcceptsExactlyTheOperators)
{
    for (auto const& row : BINARY_OPERATOR_CASES)
        EXPECT_EQ(is_binary_op(row.token), row.expected) << '"' << row.token << '"';
}

} // namespace
