// The exit-time check of standard output: a probe built from the same
// support code writes to standard output in ways that fail or succeed;
// brimwell itself, with output left pending by a library preloaded into it,
// ends as the probe does; and brimwell keeps its status whatever standard
// output is when nothing is pending.

#include "harness/program.h"
#include "support/exit_status.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// What the child's standard output is.
enum class output_kind {
    pipe,              // captured by the test
    pipe_with_errors,  // captured, with standard error sent to the same pipe
    full_device,       // /dev/full: every write fails with ENOSPC
    read_only,         // open for reading only: every write fails with EBADF
    closed,
};

// Arranges standard output in the child, before exec.
program_options options_for(output_kind kind, std::string const& invocation_name)
{
    auto const reopen = [](char const* path, int flags) {
        return [path, flags] {
            int const fd = open(path, flags);
            if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
                _exit(125);
            close(fd);
        };
    };
    program_options options{.invocation_name = invocation_name};
    switch (kind) {
    case output_kind::pipe:
        break;
    case output_kind::pipe_with_errors:
        options.in_child = [] {
            if (dup2(STDOUT_FILENO, STDERR_FILENO) < 0)
                _exit(125);
        };
        break;
    case output_kind::full_device:
        options.capture_out = false;
        options.in_child = reopen("/dev/full", O_WRONLY);
        break;
    case output_kind::read_only:
        options.capture_out = false;
        options.in_child = reopen("/dev/null", O_RDONLY);
        break;
    case output_kind::closed:
        options.capture_out = false;
        options.in_child = [] { close(STDOUT_FILENO); };
        break;
    }
    return options;
}

// A name with directories, all of which belongs in the prefix.
constexpr char PROBE_NAME[] = "./some/dir/probe";

using operands_t = std::vector<std::string>;

// Runs brimwell with `operands`, its standard output as `output` says and
// the library that leaves output pending preloaded.  The program's name is
// PROBE_NAME, so that a row's standard error holds for both.
program_result run_with_output_pending(operands_t const& operands, output_kind output)
{
    program_options options = options_for(output, PROBE_NAME);
    options.environment = {"LC_ALL=C", "PATH=/usr/bin:/bin",
                           std::string("LD_PRELOAD=") + BRIMWELL_PRELOAD_LIBRARY};
    return run_brimwell(operands, options);
}

struct probe_case {
    char const* name;       // test name: letters and digits
    char const* mode;       // see harness/stdout_probe.cpp
    int exit_status;        // what the probe passes to exit
    output_kind output;
    int status;             // what the process ends with
    char const* out;        // exact standard output, when captured
    char const* err;        // exact standard error after PROBE_NAME and ": "
    // Where the row needs no output of the program's own, operands with
    // which brimwell, its output left pending by a preloaded library, ends
    // with the same status, output and standard error.
    std::optional<operands_t> operands = std::nullopt;
};

void PrintTo(probe_case const& row, std::ostream* out)
{
    *out << row.name;
}

// Runs the probe of the build under test as `stdout_probe MODE ARGUMENT`.
program_result run_probe(char const* mode, int argument, output_kind output)
{
    return run_program(program_path("stdout_probe"), {mode, std::to_string(argument)},
                       options_for(output, PROBE_NAME));
}

class ExitCheckTest : public testing::TestWithParam<probe_case> {};

TEST_P(ExitCheckTest, StatusAndOutputAreExact)
{
    if (auto const reason = missing_program("stdout_probe"))
        GTEST_SKIP() << *reason;
    probe_case const& row = GetParam();
    program_result const result = run_probe(row.mode, row.exit_status, row.output);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.out, row.out);
    std::string const err = row.err[0] == '\0' ? "" : PROBE_NAME + std::string(": ") + row.err;
    EXPECT_EQ(result.err, err);
}

// The rows that name operands, run with brimwell in the probe's place.
class PreloadedOutputTest : public testing::TestWithParam<probe_case> {};

TEST_P(PreloadedOutputTest, BrimwellEndsAsTheProbeDoes)
{
    if (auto const reason = preload_unavailable(BRIMWELL_PRELOAD_LIBRARY))
        GTEST_SKIP() << *reason;
    probe_case const& row = GetParam();
    program_result const result = run_with_output_pending(*row.operands, row.output);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.out, row.out);
    std::string const err = row.err[0] == '\0' ? "" : PROBE_NAME + std::string(": ") + row.err;
    EXPECT_EQ(result.err, err);
}

template <std::size_t N>
std::vector<probe_case> with_operands(probe_case const (&rows)[N])
{
    std::vector<probe_case> found;
    for (auto const& row : rows)
        if (row.operands)
            found.push_back(row);
    return found;
}

using enum output_kind;

char const NO_SPACE[] = "write error: No space left on device\n";

// A write error turns any status into 2, with one line, once.  A build
// without a count of unwritten bytes (BRIMWELL_HAVE_FPENDING 0) flushes
// them instead and keeps every row here: the one failure it cannot see, a
// close(2) that fails after every write went through, needs a file system
// that reports errors only at close, which no row here has.
probe_case const WRITE_ERRORS[] = {
    {"PendingOnFullDeviceAfterTrue", "write", 0, full_device, 2, "", NO_SPACE, operands_t{"x"}},
    {"PendingOnFullDeviceAfterFalse", "write", 1, full_device, 2, "", NO_SPACE, operands_t{""}},
    {"PendingOnFullDeviceAfterError", "write", 2, full_device, 2, "", NO_SPACE},
    {"PendingOnReadOnlyDescriptor", "write", 1, read_only, 2, "",
     "write error: Bad file descriptor\n", operands_t{""}},
    // The close succeeds, so there is no error number to print.
    {"ErrorIndicatorThenGoodClose", "fail-then-recover", 0, full_device, 2, "",
     "write error\n"},
    // The close fails as well: its error number is the one reported.
    {"ErrorIndicatorThenFailedClose", "fail-then-fail-close", 0, full_device, 2, "",
     "write error: Bad file descriptor\n"},
};

probe_case const NO_WRITE_ERRORS[] = {
    {"PendingOnPipeAfterTrue", "write", 0, pipe, 0, "output", "", operands_t{"x"}},
    {"PendingOnPipeAfterFalse", "write", 1, pipe, 1, "output", "", operands_t{""}},
    // The report flushes standard output before it writes.
    {"ReportComesAfterEarlierOutput", "report", 0, pipe_with_errors, 0,
     "before\n./some/dir/probe: note\nafter\n", ""},
    // A fatal report ends the process with its own status through exit,
    // and the check at exit still runs.
    {"FatalReport", "fatal", 3, pipe, 3, "output\n", "gone: No such file or directory\n"},
};

auto const row_name = [](auto const& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(WriteErrors, ExitCheckTest, testing::ValuesIn(WRITE_ERRORS), row_name);
INSTANTIATE_TEST_SUITE_P(NoWriteErrors, ExitCheckTest, testing::ValuesIn(NO_WRITE_ERRORS),
                         row_name);
INSTANTIATE_TEST_SUITE_P(WriteErrors, PreloadedOutputTest,
                         testing::ValuesIn(with_operands(WRITE_ERRORS)), row_name);
INSTANTIATE_TEST_SUITE_P(NoWriteErrors, PreloadedOutputTest,
                         testing::ValuesIn(with_operands(NO_WRITE_ERRORS)), row_name);

// The probe's "evaluate" mode leaves output pending and then runs the
// program's own driver on the operands that follow; brimwell itself, with
// the preloaded library, must end alike.  Only brimwell's own start-up
// sees no operands: the probe has its mode's name among its arguments.
struct evaluation_case {
    char const* name;       // test name: letters and digits
    operands_t operands;
    char const* err;        // standard error before the write error, after PROBE_NAME
};

void PrintTo(evaluation_case const& row, std::ostream* out)
{
    *out << row.name;
}

// Every way the evaluation ends goes through exit, so the check at exit
// still reports output that other code left pending: after a syntax error,
// and with no operands at all.
evaluation_case const EVALUATIONS[] = {
    {"SyntaxError", {"x", "y"}, ": argument expected\n"},
    {"NoOperands", {}, ""},
    {"TrueExpression", {"x"}, ""},
};

class PendingAtEvaluationEndTest : public testing::TestWithParam<evaluation_case> {};

TEST_P(PendingAtEvaluationEndTest, EndsWithTheWriteError)
{
    if (auto const reason = missing_program("stdout_probe"))
        GTEST_SKIP() << *reason;
    evaluation_case const& row = GetParam();
    std::vector<std::string> operands = {"evaluate"};
    operands.insert(operands.end(), row.operands.begin(), row.operands.end());
    program_result const result = run_program(program_path("stdout_probe"), operands,
                                              options_for(full_device, PROBE_NAME));
    std::string const before = row.err[0] == '\0' ? "" : PROBE_NAME + std::string(row.err);
    expect_exit(result, EXIT_ERROR, before + PROBE_NAME + ": " + NO_SPACE);
}

TEST_P(PendingAtEvaluationEndTest, BrimwellEndsWithTheWriteError)
{
    if (auto const reason = preload_unavailable(BRIMWELL_PRELOAD_LIBRARY))
        GTEST_SKIP() << *reason;
    evaluation_case const& row = GetParam();
    program_result const result = run_with_output_pending(row.operands, full_device);
    std::string const before = row.err[0] == '\0' ? "" : PROBE_NAME + std::string(row.err);
    expect_exit(result, EXIT_ERROR, before + PROBE_NAME + ": " + NO_SPACE);
}

INSTANTIATE_TEST_SUITE_P(Evaluations, PendingAtEvaluationEndTest,
                         testing::ValuesIn(EVALUATIONS), row_name);

// Where the C libraries differ, a row gives each one's standard error.
struct library_case {
    char const* name;       // test name: letters and digits
    char const* mode;       // see harness/stdout_probe.cpp
    int argument;           // the probe's second argument
    output_kind output;
    int status;
    char const* glibc_err;  // exact standard error after PROBE_NAME and ": "
    char const* musl_err;
};

void PrintTo(library_case const& row, std::ostream* out)
{
    *out << row.name;
}

library_case const LIBRARY_DIFFERENCES[] = {
    // glibc keeps a line for a standard output that is no terminal in the
    // buffer until the close at exit, which fails with the write's error
    // number.  musl starts standard output line-buffered and writes the
    // line at once; the write fails then, and at exit only the error
    // indicator is left, without an error number.
    {"LineOnFullDevice", "write-line", 0, full_device, 2,
     "write error: No space left on device\n", "write error\n"},
    // An error number the library has no text for: each has its own words,
    // and the program prints them.
    {"UnknownErrorNumber", "report-error", 4095, pipe, 0, "note: Unknown error 4095\n",
     "note: No error information\n"},
};

class LibraryDifferenceTest : public testing::TestWithParam<library_case> {};

TEST_P(LibraryDifferenceTest, StderrIsTheLibrarysOwn)
{
    if (auto const reason = missing_program("stdout_probe"))
        GTEST_SKIP() << *reason;
    library_case const& row = GetParam();
    char const* const err =
        library_under_test() == c_library::glibc ? row.glibc_err : row.musl_err;
    expect_exit(run_probe(row.mode, row.argument, row.output), row.status,
                PROBE_NAME + std::string(": ") + err);
}

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryDifferenceTest,
                         testing::ValuesIn(LIBRARY_DIFFERENCES), row_name);

// brimwell never writes to standard output, so with nothing else in the
// process writing there, a standard output that is closed or refuses every
// write changes nothing.
struct program_case {
    char const* name;
    std::vector<std::string> operands;
    int status;
    char const* err;        // exact standard error after "prog: "
};

void PrintTo(program_case const& row, std::ostream* out)
{
    *out << row.name;
}

class UnwritableOutputTest
    : public testing::TestWithParam<std::tuple<program_case, output_kind>> {};

TEST_P(UnwritableOutputTest, StatusAndStderrAreUnchanged)
{
    auto const& [row, output] = GetParam();
    program_result const result = run_brimwell(row.operands, options_for(output, "prog"));
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.err, row.err[0] == '\0' ? "" : "prog: " + std::string(row.err));
}

program_case const PROGRAM_CASES[] = {
    {"True", {"x"}, EXIT_TRUE, ""},
    {"False", {""}, EXIT_FALSE, ""},
    {"NoOperands", {}, EXIT_FALSE, ""},
    {"StandardOutputIsNoTerminal", {"-t", "1"}, EXIT_FALSE, ""},
    {"SyntaxError", {"x", "y"}, EXIT_ERROR, "argument expected\n"},
};

INSTANTIATE_TEST_SUITE_P(
    Program, UnwritableOutputTest,
    testing::Combine(testing::ValuesIn(PROGRAM_CASES), testing::Values(closed, full_device)),
    [](auto const& info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == closed ? "Closed" : "FullDevice");
    });

} // namespace
