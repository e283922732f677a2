// A stand-in for a program that writes to standard output, built from the
// same support code.  brimwell itself never writes there, so the exit-time
// check of standard output can only be seen at work in a program like this
// one, which starts up the same way.
//
//     stdout_probe MODE STATUS
//
// does what MODE says (see MODES) and then exits with STATUS, and
//
//     stdout_probe report-error NUMBER
//
// reports the error number NUMBER, as a run-time error that does not end
// the process, and then exits with 0, and
//
//     stdout_probe evaluate [OPERAND]...
//
// leaves output pending, then evaluates the operands as brimwell does, with
// the same code, exit statuses and diagnostics.

#include "entry/driver.h"
#include "support/exit_status.h"
#include "support/report.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Ends the probe without the exit-time check when a mode could not set up
// what it is meant to show; no test expects this status.
[[noreturn]] void give_up(char const* why)
{
    std::fprintf(stderr, "stdout_probe: %s\n", why);
    _exit(99);
}

// Leaves bytes pending in the buffer of standard output.  No newline: musl
// starts standard output line-buffered and chooses full buffering only at
// its first write, so a whole line would be written at once.
void write_pending()
{
    std::fputs("output", stdout);
}

// Writes a line, which glibc keeps in the buffer of a standard output that
// is no terminal, and musl writes at once (see write_pending).
void write_line()
{
    std::fputs("output\n", stdout);
}

// Points standard output at `path`, opened with `flags`.
void reopen_stdout(char const* path, int flags)
{
    int const fd = open(path, flags);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
        give_up("cannot reopen standard output");
    close(fd);
}

// Sets the error indicator of standard output with a write that fails (the
// test puts standard output on a device that refuses writes).  The write
// fails in the flush with glibc, already in fputs with musl (see
// write_pending).
void set_error_indicator()
{
    std::fputs("output\n", stdout);
    std::fflush(stdout);
    if (!std::ferror(stdout))
        give_up("writing to standard output did not fail");
}

// /dev/null open for writing, opened before start-up: start_up has the
// kernel refuse opening a file for writing from then on, and a descriptor
// open already keeps its rights, as brimwell's standard output does.
int null_for_writing = -1;

// Sets the error indicator, then points standard output at /dev/null so
// that the close at exit succeeds.
void fail_then_recover()
{
    set_error_indicator();
    if (null_for_writing < 0 || dup2(null_for_writing, STDOUT_FILENO) < 0)
        give_up("cannot reopen standard output");
}

// Sets the error indicator, then leaves output pending on a descriptor open
// for reading only, so that the close at exit fails too, with another error
// number (EBADF) than the failed write's (ENOSPC).
void fail_then_fail_close()
{
    set_error_indicator();
    reopen_stdout("/dev/null", O_RDONLY);
    write_pending();
}

// A report between two writes; what was written before it must come out
// before the report.
void report_between_writes()
{
    std::fputs("before\n", stdout);
    report_error(0, 0, "note");
    std::fputs("after\n", stdout);
}

// A fatal report from outside exit processing: it ends the process through
// exit with the status of the command line, so the check still runs.
[[noreturn]] void report_fatal(int status)
{
    std::fputs("output\n", stdout);
    report_error(status, ENOENT, "gone");
    give_up("report_error returned");
}

// Output pending when the evaluation ends, as brimwell's own would be
// with a library in its process that wrote to standard output: the run
// must still end through the check at exit, after a syntax error and with
// no operands alike.  The mode's name stands in for the invocation name
// among the tokens.
[[noreturn]] void evaluate(int argc, char** argv)
{
    write_pending();
    std::exit(evaluate_command_line(argc - 1, argv + 1));
}

struct mode_entry {
    char const* name;
    void (*run)();
};

constexpr mode_entry MODES[] = {
    {"write", write_pending},
    {"write-line", write_line},
    {"fail-then-recover", fail_then_recover},
    {"fail-then-fail-close", fail_then_fail_close},
    {"report", report_between_writes},
};

} // namespace

int main(int argc, char** argv, char** envp)
{
    null_for_writing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    start_up(argc, argv, envp, BRIMWELL_LOCALEDIR);

    if (argc >= 2 && std::strcmp(argv[1], "evaluate") == 0)
        evaluate(argc, argv);
    if (argc != 3)
        give_up("usage: stdout_probe MODE STATUS");
    if (std::strcmp(argv[1], "report-error") == 0) {
        report_error(0, std::atoi(argv[2]), "note");
        std::exit(EXIT_TRUE);
    }
    int const status = std::atoi(argv[2]);
    if (std::strcmp(argv[1], "fatal") == 0)
        report_fatal(status);
    for (auto const& mode : MODES) {
        if (std::strcmp(argv[1], mode.name) == 0) {
            mode.run();
            std::exit(status);
        }
    }
    give_up("unknown mode");
}
