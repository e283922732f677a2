#include "support/diagnostic.h"

#include "support/i18n.h"
#include "support/messages.h"
#include "support/terminate.h"

#include <cstdio>

char const* invocation_name = "";

void write_diagnostic(char const* message, char const* arg)
{
    // The translation sets up the locale, which anything printed after it
    // follows too.
    char const* const text = translate(message);
    std::fprintf(stderr, "%s: ", invocation_name);
    std::fprintf(stderr, text, arg);
}

void syntax_error(char const* message, char const* arg)
{
    write_diagnostic(message, arg);
    std::fflush(stderr);
    end_run(EXIT_ERROR);
}

void missing_argument()
{
    syntax_error(ARGUMENT_EXPECTED, nullptr);
}

void integer_expected(char const* what)
{
    syntax_error(INTEGER_EXPECTED, translate(what));
}
