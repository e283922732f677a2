#include "support/report.h"

#include "support/diagnostic.h"
#include "support/stdout_check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int failure_status = 1;

void report_error(int status, int error_number, char const* message)
{
    if (!is_stdout_closed_at_exit())
        std::fflush(stdout);
    // The system's text below follows the locale that the translation of
    // the message sets up.
    write_diagnostic(message, nullptr);
    // strerror may build the text in a buffer of its own that the next
    // call overwrites; in a process of one thread nothing calls it between.
    if (error_number != 0)
        std::fprintf(stderr, ": %s", std::strerror(error_number));
    putc_unlocked('\n', stderr);
    std::fflush(stderr);
    if (status == 0)
        return;
    // Calling exit() again from inside exit processing is undefined, so a
    // report made by an exit-time handler ends the process directly; the
    // streams that matter have been flushed above.
    if (is_stdout_closed_at_exit())
        _exit(status);
    std::exit(status);
}
