#include "support/stdout_check.h"

#include "support/messages.h"
#include "support/pending_output.h"
#include "support/report.h"

#include <cerrno>
#include <cstdio>

namespace {

bool stdout_closed_at_exit = false;

// Whether the error indicator of standard output is set.  The unlocked form
// is inline in glibc's optimised headers: no library call at all on the
// path every run takes.  The process has one thread, so there is no lock to
// take; plain ferror costs a lock and a call.
bool stdout_has_failed()
{
#if BRIMWELL_HAVE_FERROR_UNLOCKED
    return ferror_unlocked(stdout) != 0;
#else
    return std::ferror(stdout) != 0;
#endif
}

// Closes standard output after a write failed with `error_number` (0 when
// the stream's error indicator is all that is known), and reports that, or
// the close's own error where the close fails too.
void close_and_report(int error_number)
{
    stdout_closed_at_exit = true;
    if (std::fclose(stdout) != 0)
        error_number = errno;
    report_error(failure_status, error_number, WRITE_ERROR);
}

} // namespace

bool is_stdout_closed_at_exit()
{
    return stdout_closed_at_exit;
}

void close_stdout_at_exit()
{
    if (stdout_has_failed()) {
        close_and_report(0);
        return;
    }
#if BRIMWELL_HAVE_FPENDING
    if (pending_output(stdout) == 0)
        return;   // nothing was written: leave the stream alone
    stdout_closed_at_exit = true;
    if (std::fclose(stdout) != 0)
        report_error(failure_status, errno, WRITE_ERROR);
#else
    // Without a count of the unwritten bytes, write them instead.  With
    // nothing pending the flush writes nothing and succeeds, and the stream
    // stays open as above; after a flush that succeeds the close is left to
    // exit, unchecked, so that a close(2) failing on its own after every
    // write went through is the one failure not seen here.
    if (std::fflush(stdout) != 0)
        close_and_report(errno);
#endif
}
