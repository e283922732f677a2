// report_error in-process: the line it writes to standard error, and how it
// ends the process when given a status.

#include "support/report.h"

#include "support/diagnostic.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// An error number that no system defines.  Each C library has its own
// text for such a number (glibc's "Unknown error 123456", musl's "No error
// information"), so the test asks the library for it.
constexpr int NUMBER_WITHOUT_TEXT = 123456;

// A name with directories, all of which belongs in the prefix.
constexpr char NAME[] = "./some/dir/prog";

class ReportTest : public testing::Test {
protected:
    void SetUp() override { invocation_name = NAME; }

    // What report_error(0, error_number, message) writes to standard
    // error, which is a temporary file meanwhile.
    static std::string report(int error_number, char const* message)
    {
        std::FILE* const file = std::tmpfile();
        EXPECT_NE(file, nullptr);
        if (file == nullptr)
            return "";
        std::fflush(stderr);
        int const saved = dup(STDERR_FILENO);
        dup2(fileno(file), STDERR_FILENO);
        report_error(0, error_number, message);
        dup2(saved, STDERR_FILENO);
        close(saved);
        std::string text(4096, '\0');
        std::rewind(file);
        text.resize(std::fread(text.data(), 1, text.size(), file));
        std::fclose(file);
        return text;
    }
};

using ReportDeathTest = ReportTest;

TEST_F(ReportTest, WithoutErrorNumberTheLineEndsAfterTheMessage)
{
    EXPECT_EQ(report(0, "write error"), "./some/dir/prog: write error\n");
}

TEST_F(ReportTest, ErrorNumberAddsTheSystemText)
{
    EXPECT_EQ(report(ENOSPC, "write error"),
              "./some/dir/prog: write error: No space left on device\n");
}

TEST_F(ReportTest, ErrorNumberWithoutTextGetsTheLibrarysText)
{
    std::string const library_text = std::strerror(NUMBER_WITHOUT_TEXT);
    ASSERT_FALSE(library_text.empty());
    EXPECT_EQ(report(NUMBER_WITHOUT_TEXT, "write error"),
              "./some/dir/prog: write error: " + library_text + "\n");
}

TEST_F(ReportDeathTest, NonZeroStatusEndsTheProcessWithIt)
{
    EXPECT_EXIT(report_error(3, EACCES, "fatal"), testing::ExitedWithCode(3),
                testing::Eq("./some/dir/prog: fatal: Permission denied\n"));
}

} // namespace
