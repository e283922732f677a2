// The count of unwritten bytes that the exit-time check of standard output
// relies on: what was written and not yet flushed, for byte and wide streams.
// Only where the C library can count them; the fallback, which flushes
// instead, is tested through the programs (program/output_at_exit_test.cpp).

#include "support/pending_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>

#if BRIMWELL_HAVE_FPENDING

namespace {

class PendingOutputTest : public testing::Test {
protected:
    void SetUp() override
    {
        stream = std::fopen("/dev/null", "w");
        ASSERT_NE(stream, nullptr);
        ASSERT_EQ(std::setvbuf(stream, nullptr, _IOFBF, 4096), 0);
    }

    void TearDown() override
    {
        if (stream != nullptr)
            std::fclose(stream);
    }

    std::FILE* stream = nullptr;
};

TEST_F(PendingOutputTest, ByteStreamCountsWhatTheBufferHolds)
{
    EXPECT_EQ(pending_output(stream), 0u);
    std::fputs("abc", stream);
    EXPECT_EQ(pending_output(stream), 3u);
    std::fflush(stream);
    EXPECT_EQ(pending_output(stream), 0u);
}

TEST_F(PendingOutputTest, WideStreamCountsUnflushedOutput)
{
    ASSERT_GT(std::fwide(stream, 1), 0);
    std::fputws(L"abcd", stream);
    EXPECT_NE(pending_output(stream), 0u);
    std::fflush(stream);
    EXPECT_EQ(pending_output(stream), 0u);
}

} // namespace

#endif
