// Token comparisons, which the evaluator makes a character at a time rather
// than through the C library: only whole, exact matches count.

#include "eval/state.h"

#include <gtest/gtest.h>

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

} // namespace
