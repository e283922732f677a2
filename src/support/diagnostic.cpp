#include "support/diagnostic.h"

#include "support/i18n.h"
#include "support/terminate.h"

#include <cstdio>

char const* invocation_name = "";

void syntax_error(char const* format, char const* arg)
{
    char const* const message = translate(format);
    std::fprintf(stderr, "%s: ", invocation_name);
    std::fprintf(stderr, message, arg);
    std::fflush(stderr);
    end_run(EXIT_ERROR);
}

void missing_argument()
{
    syntax_error(N_("argument expected\n"), nullptr);
}

void integer_expected(char const* what)
{
    // TRANSLATORS: %s says where the operand stood, as in "before -eq" or
    // "after -t".  The message ends with a newline; keep it.
    syntax_error(N_("%s: integer expression expected\n"), translate(what));
}
