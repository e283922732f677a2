#include "support/report.h"

#include "support/i18n.h"
#include "support/stdout_check.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int failure_status = 1;
char const* invocation_name = "";

void report_error(int status, int error_number, char const* format, ...)
{
    if (!is_stdout_closed_at_exit())
        std::fflush(stdout);
    std::fprintf(stderr, "%s: ", invocation_name);
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    if (error_number != 0) {
        // The system's text follows the locale, like the message before it.
        prepare_messages();
        char buffer[1024];
        char const* text = strerror_r(error_number, buffer, sizeof buffer);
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
