// -t: a descriptor number that names a terminal.  The child gets the slave
// side of a pseudo-terminal, a pipe, a file or nothing at a chosen
// descriptor before the program starts.

#include "harness/program.h"
#include "support/exit_status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What stands at the descriptor that a row names.
enum class descriptor_kind {
    terminal,
    pipe,
    regular_file,
    null_device,
    closed,
};

struct terminal_case {
    char const* name;          // test name: letters and digits
    descriptor_kind kind;
    int descriptor;            // where the child gets it
    char const* operand;
    int status;
    char const* err;           // exact stderr after "prog: "; "" when silent
};

void PrintTo(terminal_case const& row, std::ostream* out)
{
    *out << row.name;
}

// Closed in every child, so that a row can name a descriptor that is
// certainly no terminal.
constexpr int SPARE_DESCRIPTOR = 6;

// Puts an open descriptor for the object at `target`; in the child, where a
// failure can only end it with a status that no row expects.
void place(int fd, int target)
{
    if (fd < 0)
        _exit(125);
    if (fd != target) {
        if (dup2(fd, target) < 0)
            _exit(125);
        close(fd);
    }
}

class TerminalTest : public testing::TestWithParam<terminal_case> {
protected:
    void SetUp() override
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0)
            GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);
        ASSERT_EQ(fcntl(master_, F_SETFD, FD_CLOEXEC), 0);
        ASSERT_EQ(grantpt(master_), 0) << std::strerror(errno);
        ASSERT_EQ(unlockpt(master_), 0) << std::strerror(errno);
        char const* const name = ptsname(master_);
        ASSERT_NE(name, nullptr) << std::strerror(errno);
        slave_path_ = name;
    }

    void TearDown() override
    {
        if (master_ >= 0)
            close(master_);
    }

    program_result run(terminal_case const& row, std::vector<std::string> const& operands) const
    {
        std::string const slave = slave_path_;
        std::string const file = brimwell_path();
        return run_brimwell(operands, {
            .invocation_name = "prog",
            .in_child = [&row, slave, file] {
                close(SPARE_DESCRIPTOR);
                int pipe_ends[2];
                switch (row.kind) {
                case descriptor_kind::terminal:
                    place(open(slave.c_str(), O_RDWR | O_NOCTTY), row.descriptor);
                    break;
                case descriptor_kind::pipe:
                    if (pipe(pipe_ends) != 0)
                        _exit(125);
                    place(pipe_ends[0], row.descriptor);
                    break;
                case descriptor_kind::regular_file:
                    place(open(file.c_str(), O_RDONLY), row.descriptor);
                    break;
                case descriptor_kind::null_device:
                    place(open("/dev/null", O_RDWR), row.descriptor);
                    break;
                case descriptor_kind::closed:
                    close(row.descriptor);
                    break;
                }
            },
            // Standard output may be the terminal itself.
            .capture_out = row.descriptor != STDOUT_FILENO,
        });
    }

    int master_ = -1;
    std::string slave_path_;
};

TEST_P(TerminalTest, AloneAndInsideAnExpression)
{
    terminal_case const& row = GetParam();
    std::vector<std::vector<std::string>> expressions = {{"-t", row.operand}};
    // Between two terms the operator must take exactly its operand.
    if (row.status != EXIT_ERROR)
        expressions.push_back({"x", "-a", "-t", row.operand, "-a", "x"});
    for (auto const& operands : expressions) {
        SCOPED_TRACE(testing::PrintToString(operands));
        expect_exit(run(row, operands), row.status, diagnostic_line("prog", row.err));
    }
}

using enum descriptor_kind;

char const INTEGER_EXPECTED[] = "after -t: integer expression expected\n";

terminal_case const DESCRIPTORS[] = {
    {"TerminalAtFive", terminal, 5, "5", EXIT_TRUE, ""},
    {"TerminalAsStandardOutput", terminal, 1, "1", EXIT_TRUE, ""},
    {"TerminalAsStandardInput", terminal, 0, "0", EXIT_TRUE, ""},
    {"BlanksAroundDescriptor", terminal, 1, " 1 ", EXIT_TRUE, ""},
    {"TabsAroundDescriptor", terminal, 5, "\t5\t", EXIT_TRUE, ""},
    {"SignAndLeadingZeros", terminal, 5, "+005", EXIT_TRUE, ""},
    {"TerminalElsewhere", terminal, 5, "6", EXIT_FALSE, ""},   // the spare one
    {"Pipe", pipe, 5, "5", EXIT_FALSE, ""},
    {"RegularFile", regular_file, 5, "5", EXIT_FALSE, ""},
    {"NullDevice", null_device, 5, "5", EXIT_FALSE, ""},
    {"ClosedDescriptor", closed, 5, "5", EXIT_FALSE, ""},
};

// Standard output is a terminal in every row, so a value cut to its low 32
// bits (1 for both big ones) would wrongly come out true.
terminal_case const OUT_OF_RANGE[] = {
    {"MinusOne", terminal, 1, "-1", EXIT_FALSE, ""},
    {"SmallestInt", terminal, 1, "-2147483648", EXIT_FALSE, ""},
    {"LargestIntPlusOne", terminal, 1, "2147483648", EXIT_FALSE, ""},
    {"TwoToThe32PlusOne", terminal, 1, "4294967297", EXIT_FALSE, ""},
    {"MinusTwoToThe32MinusOne", terminal, 1, "-4294967295", EXIT_FALSE, ""},
    {"Largest64Bit", terminal, 1, "9223372036854775807", EXIT_FALSE, ""},
};

// The operand is a plain integer: no length marker, nothing around it but
// blanks, and nothing beyond the 64-bit range.
terminal_case const NOT_INTEGERS[] = {
    {"Word", terminal, 1, "abc", EXIT_ERROR, INTEGER_EXPECTED},
    {"LengthMarker", terminal, 1, "-l", EXIT_ERROR, INTEGER_EXPECTED},
    {"EmptyOperand", terminal, 1, "", EXIT_ERROR, INTEGER_EXPECTED},
    {"OnlyBlanks", terminal, 1, "  ", EXIT_ERROR, INTEGER_EXPECTED},
    {"DigitThenLetter", terminal, 1, "1x", EXIT_ERROR, INTEGER_EXPECTED},
    {"TrailingNewline", terminal, 1, "1\n", EXIT_ERROR, INTEGER_EXPECTED},
    {"TwoNumbers", terminal, 1, "1 1", EXIT_ERROR, INTEGER_EXPECTED},
    {"Beyond64Bit", terminal, 1, "9223372036854775808", EXIT_ERROR, INTEGER_EXPECTED},
    {"TwoToThe64PlusOne", terminal, 1, "18446744073709551617", EXIT_ERROR,
     INTEGER_EXPECTED},
};

auto const row_name = [](auto const& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Descriptors, TerminalTest, testing::ValuesIn(DESCRIPTORS), row_name);
INSTANTIATE_TEST_SUITE_P(OutOfRange, TerminalTest, testing::ValuesIn(OUT_OF_RANGE), row_name);
INSTANTIATE_TEST_SUITE_P(NotIntegers, TerminalTest, testing::ValuesIn(NOT_INTEGERS), row_name);

} // namespace
