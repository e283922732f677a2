// The stack-room check in process, as a test or a harness that calls the
// evaluator without the program's start-up leaves it: with no argument
// vector to find the stack's end from, there is no bound, and no amount of
// room is refused.  The bound itself is tested through the programs, with
// their stack limits set (program/limits_test.cpp).

#include "support/stack_room.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

TEST(StackRoom, WithoutAnArgumentVectorEveryReserveFits)
{
    ASSERT_EQ(stack_arguments, nullptr);
    EXPECT_TRUE(has_stack_room(64 * 1024));
    // More than any stack: a bound that was found would refuse it.
    EXPECT_TRUE(has_stack_room(SIZE_MAX / 2));
}

} // namespace
