#include "support/stdout_check.h"

#include "support/i18n.h"
#include "support/report.h"

#include <cerrno>
#include <stdio_ext.h>

namespace {

bool stdout_closed = false;
bool exit_processing = false;

} // namespace

std::size_t pending_output(std::FILE* stream)
{
#ifdef __GLIBC__
    // For a stream that is not wide-oriented this is all glibc's __fpending
    // does.  Reading the fields here spares every run the binding of one
    // more library function, which costs more than the whole check.
    if (stream->_mode <= 0)
        return static_cast<std::size_t>(stream->_IO_write_ptr - stream->_IO_write_base);
#endif
    return __fpending(stream);
}

bool is_stdout_closed()
{
    return stdout_closed;
}

bool is_exit_processing()
{
    return exit_processing;
}

void close_stdout_at_exit()
{
    int error_number = -1;
    // The unlocked form is inline in glibc's optimised headers: no library
    // call at all on the path every run takes.
    if (ferror_unlocked(stdout))
        error_number = 0;
    else if (pending_output(stdout) == 0)
        return;   // nothing was written: leave the stream alone

    exit_processing = true;
    stdout_closed = true;
    if (std::fclose(stdout) != 0)
        error_number = errno;
    if (error_number < 0)
        return;
    report_error(failure_status, error_number, "%s", _("write error"));
}
