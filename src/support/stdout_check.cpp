#include "support/stdout_check.h"

#include "support/messages.h"
#include "support/report.h"

#include <cerrno>
#include <stdio_ext.h>

namespace {

bool stdout_closed_at_exit = false;

} // namespace

std::size_t pending_output(std::FILE* stream)
{
    return __fpending(stream);
}

bool is_stdout_closed_at_exit()
{
    return stdout_closed_at_exit;
}

void close_stdout_at_exit()
{
    int error_number = -1;
    // The unlocked form is inline in glibc's optimised headers: no library
    // call at all on the path every run takes.  The process has one thread,
    // so there is no lock to take.
    if (ferror_unlocked(stdout) != 0)
        error_number = 0;
    else if (pending_output(stdout) == 0)
        return;   // nothing was written: leave the stream alone

    stdout_closed_at_exit = true;
    if (std::fclose(stdout) != 0)
        error_number = errno;
    if (error_number < 0)
        return;
    report_error(failure_status, error_number, WRITE_ERROR);
}
