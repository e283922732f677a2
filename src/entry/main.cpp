// brimwell: evaluates the conditional expression formed by its operands and
// answers through the exit status alone.
//
// Operands may begin with '-', so argv never goes to getopt(): it would
// swallow "-n" or "-f" as options.  There are no options at all.

#include "entry/startup.h"
#include "eval/count_rules.h"
#include "eval/state.h"
#include "support/diagnostic.h"
#include "support/messages.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    start_up(argc, argv, BRIMWELL_LOCALEDIR);
    load_tokens(argc, argv);
    if (argc <= 1)
        std::exit(EXIT_FALSE);

    int const value = evaluate_arguments(token_count - 1);
    if (pos != token_count)
        syntax_error(TOO_MANY_ARGUMENTS, nullptr);
    std::exit(value == 0 ? EXIT_FALSE : EXIT_TRUE);
}
