// The programs that the whole-program tests run, of whichever build they
// are pointed at, must not have an executable stack.  The linker gives a
// program the most permissive stack mark of all the objects it links, and
// on some processors the C library's start files ask for an executable
// one, so only the program itself can tell: its GNU_STACK program header,
// as readelf shows it.  readelf is this machine's and reads the headers of
// a program for any processor.

#include "harness/program.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The flags of the GNU_STACK header in the output of `readelf -lW`, with
// the blanks that stand for absent flags dropped ("RW", or "RWE" for an
// executable stack), or nothing when the program has no such header.
std::optional<std::string> stack_flags(std::string const& headers)
{
    std::istringstream lines(headers);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string type;
        if (!(fields >> type) || type != "GNU_STACK")
            continue;
        // Offset, virtual and physical address, size in the file and in
        // memory; then the flags, one column each, and the alignment, which
        // GNU ld makes 0x10 and LLVM's linker 0.
        std::string skipped;
        for (int column = 0; column < 5; ++column)
            fields >> skipped;
        std::string flags;
        for (std::string field;
             fields >> field && field.find_first_not_of("RWE") == std::string::npos;)
            flags += field;
        return flags;
    }
    return std::nullopt;
}

class ProgramHeaderTest : public testing::TestWithParam<char const*> {};

TEST_P(ProgramHeaderTest, StackIsNotExecutable)
{
    if (auto const reason = missing_program(GetParam()))
        GTEST_SKIP() << *reason;
    if (std::string_view(BRIMWELL_READELF).ends_with("-NOTFOUND"))
        GTEST_SKIP() << "no readelf (binutils) here to read the program headers with";
    std::string const program = program_path(GetParam());
    program_result const result = run_program(BRIMWELL_READELF, {"-lW", program},
                                              {.through_emulator = false});
    ASSERT_EQ(result.exec_error, 0) << BRIMWELL_READELF;
    ASSERT_TRUE(result.exited && result.status == 0) << result.err;
    std::optional<std::string> const flags = stack_flags(result.out);
    // Without the header the kernel chooses, and on many processors it
    // chooses an executable stack.
    ASSERT_TRUE(flags.has_value()) << program << " has no GNU_STACK header:\n" << result.out;
    EXPECT_EQ(*flags, "RW") << program << " has a stack that is not just readable and writable";
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramHeaderTest,
    testing::Values("brimwell", "brimwell_in_tree", "stdout_probe",
                    "brimwell_without_catalogs"),
    [](auto const& info) { return std::string(info.param); });

} // namespace
