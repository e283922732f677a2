// Hostile surroundings: standard streams closed or on a device that refuses
// every write, locales that do not exist and a catalog directory that is
// missing.  The exit status stays the one the expression earns, nothing
// crashes, and diagnostics that can still be read are the untranslated ones.

#include "harness/program.h"
#include "support/exit_status.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string const PROG = "prog";

// One expression for each exit status.
struct expression {
    std::vector<std::string> operands;
    int status;
    char const* err;    // after "prog: "; "" when silent
};

expression const EXPRESSIONS[] = {
    {{"x"}, EXIT_TRUE, ""},
    {{""}, EXIT_FALSE, ""},
    {{"x", "y"}, EXIT_ERROR, "argument expected\n"},
};

void put_on_full_device(int descriptor)
{
    int const full = open("/dev/full", O_WRONLY);
    dup2(full, descriptor);
    close(full);
}

// Descriptors are rearranged in the child, after the test's own capture is
// in place, so a closed or full standard error leaves nothing to read.
struct stream_setup {
    char const* name;
    void (*arrange)();
    bool stdout_touched;
    bool stderr_touched;
};

void PrintTo(stream_setup const& row, std::ostream* out)
{
    *out << row.name;
}

stream_setup const STREAM_SETUPS[] = {
    {"StandardOutputClosed", [] { close(STDOUT_FILENO); }, true, false},
    {"StandardErrorClosed", [] { close(STDERR_FILENO); }, false, true},
    {"AllThreeClosed",
     [] {
         close(STDIN_FILENO);
         close(STDOUT_FILENO);
         close(STDERR_FILENO);
     },
     true, true},
    {"StandardOutputOnDevFull", [] { put_on_full_device(STDOUT_FILENO); }, true, false},
    {"StandardErrorOnDevFull", [] { put_on_full_device(STDERR_FILENO); }, false, true},
    {"BothOnDevFull",
     [] {
         put_on_full_device(STDOUT_FILENO);
         put_on_full_device(STDERR_FILENO);
     },
     true, true},
};

class StreamTest : public testing::TestWithParam<stream_setup> {};

TEST_P(StreamTest, StatusIsUnchanged)
{
    ASSERT_EQ(access("/dev/full", W_OK), 0);
    stream_setup const& setup = GetParam();
    for (expression const& row : EXPRESSIONS) {
        SCOPED_TRACE(row.status);
        program_result const result = run_brimwell(row.operands, {
            .invocation_name = PROG,
            .in_child = setup.arrange,
            .capture_out = !setup.stdout_touched,
        });
        bool const silent = setup.stderr_touched || row.err[0] == '\0';
        expect_exit(result, row.status, silent ? "" : PROG + ": " + row.err);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamTest, testing::ValuesIn(STREAM_SETUPS),
    [](auto const& info) { return std::string(info.param.name); });

struct locale_setup {
    char const* name;
    char const* program;    // in the build under test
    std::vector<std::string> environment;
};

void PrintTo(locale_setup const& row, std::ostream* out)
{
    *out << row.name;
}

// Both C libraries leave these untranslated, for different reasons: glibc
// falls back to the C locale for a locale that is not installed and then
// ignores LANGUAGE; musl accepts any locale name but finds no catalog for
// "xx" or "zz", and ignores LANGUAGE everywhere.
locale_setup const LOCALE_SETUPS[] = {
    {"UnknownLocale", "brimwell", {"LC_ALL=xx_XX.UTF-8", "LANGUAGE=de"}},
    {"UnknownMessagesLocale", "brimwell",
     {"LANG=C.UTF-8", "LC_MESSAGES=zz_ZZ.ISO-8859-15", "LANGUAGE=fr"}},
    {"LanguageListOfPaths", "brimwell",
     {"LC_ALL=C.UTF-8", "LANGUAGE=::../../../../etc/passwd:/tmp:"}},
    {"MissingCatalogDirectory", "brimwell_without_catalogs",
     {"LC_ALL=C.UTF-8", "LANGUAGE=de:fr"}},
    {"MissingCatalogDirectoryAndUnknownLocale", "brimwell_without_catalogs",
     {"LC_ALL=xx_XX", "LANGUAGE=de"}},
};

class LocaleTest : public testing::TestWithParam<locale_setup> {};

TEST_P(LocaleTest, MessagesAreUntranslated)
{
    locale_setup const& setup = GetParam();
    if (auto const reason = missing_program(setup.program))
        GTEST_SKIP() << *reason;
    std::string const program = program_path(setup.program);
    program_options const options = {.invocation_name = PROG, .environment = setup.environment};
    expect_exit(run_program(program, {"x", "y"}, options), EXIT_ERROR,
                "prog: argument expected\n");
    expect_exit(run_program(program, {"1", "-eq", "a"}, options), EXIT_ERROR,
                "prog: after -eq: integer expression expected\n");
    expect_exit(run_program(program, {"-n", "x"}, options), EXIT_TRUE, "");
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest, testing::ValuesIn(LOCALE_SETUPS),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
