// Token and operand comparisons, which the evaluator makes a character at a
// time rather than through the C library: only whole, exact matches count.

#include "entry/syntax.h"
#include "eval/binary.h"
#include "eval/state.h"
#include "program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TokenEquals, MatchesOnlyTheWholeLiteral)
{
    EXPECT_TRUE(token_equals("-a", "-a"));
    EXPECT_FALSE(token_equals("", "-a"));
    EXPECT_FALSE(token_equals("-", "-a"));
    EXPECT_FALSE(token_equals("-ab", "-a"));
    EXPECT_FALSE(token_equals("-o", "-a"));
    EXPECT_FALSE(token_equals("a-", "-a"));
}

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

struct comparison_case {
    std::vector<std::string> operands;
    int status;
};

// Operands that share a prefix, differ only in length or hold bytes above
// 127 must still compare as whole byte strings.
comparison_case const STRING_COMPARISONS[] = {
    {{"abc", "=", "abc"}, EXIT_TRUE},
    {{"abc", "=", "abcd"}, EXIT_FALSE},
    {{"abcd", "=", "abc"}, EXIT_FALSE},
    {{"abc", "=", "abd"}, EXIT_FALSE},
    {{"", "=", ""}, EXIT_TRUE},
    {{"", "=", "x"}, EXIT_FALSE},
    {{"\xff", "=", "\xff"}, EXIT_TRUE},
    {{"\xff", "=", "\x7f"}, EXIT_FALSE},
    {{"abc", "!=", "abc"}, EXIT_FALSE},
    {{"abc", "!=", "ab"}, EXIT_TRUE},
    {{"", "!=", ""}, EXIT_FALSE},
    {{"x", "=", "x", "-a", "", "!=", "y"}, EXIT_TRUE},
};

TEST(StringComparison, ComparesWholeByteStrings)
{
    for (auto const& row : STRING_COMPARISONS) {
        program_result const result = run_brimwell(row.operands);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, row.status)
            << testing::PrintToString(row.operands);
        EXPECT_EQ(result.err, "");
    }
}

} // namespace
