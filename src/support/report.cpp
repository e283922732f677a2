#include "support/report.h"

#include "support/diagnostic.h"
#include "support/i18n.h"
#include "support/stdout_check.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// strerror_r comes in two forms, told apart by their result: glibc's
// returns the text (in the buffer or a static string), the POSIX form of
// musl and the BSDs returns 0 after filling the buffer, or an error number.
// Overloading on the result picks the right reading at compile time; the
// other overload goes unused.
[[maybe_unused]] char const* error_text(char const* result, char const* /*buffer*/)
{
    return result;
}

[[maybe_unused]] char const* error_text(int result, char const* buffer)
{
    return result == 0 ? buffer : nullptr;
}

} // namespace

int failure_status = 1;

void report_error(int status, int error_number, char const* format, ...)
{
    // The translation sets up the locale, which the system's text below
    // follows too.
    char const* const message = translate(format);
    if (!is_stdout_closed_at_exit())
        std::fflush(stdout);
    std::fprintf(stderr, "%s: ", invocation_name);
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, message, args);
    va_end(args);
    if (error_number != 0) {
        char buffer[1024];
        char const* const text =
            error_text(strerror_r(error_number, buffer, sizeof buffer), buffer);
        std::fprintf(stderr, ": %s", text != nullptr ? text : "Unknown system error");
    }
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
