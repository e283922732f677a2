#include "support/report.h"

#include "support/diagnostic.h"
#include "support/stdout_check.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int failure_status = 1;

void report_error(int status, int error_number, char const* message)
{
    if (!is_stdout_closed_at_exit())
        std::fflush(stdout);
    write_diagnostic(message, nullptr, error_number);
    if (status == 0)
        return;
    // Calling exit() again from inside exit processing is undefined, so a
    // report made by an exit-time handler ends the process directly; the
    // streams that matter have been flushed above.
    if (is_stdout_closed_at_exit())
        _exit(status);
    std::exit(status);
}
