// The driver of a run: start-up, then the evaluation of the command line.
// The program's main, the test probe that writes to standard output and
// the fuzzer all evaluate through evaluate_command_line, so that there is
// one copy of it.  Inline, so that the program's entry point pays no call.
#pragma once

#include "eval/count_rules.h"
#include "eval/state.h"
#include "support/confinement.h"
#include "support/diagnostic.h"
#include "support/exit_status.h"
#include "support/i18n.h"
#include "support/messages.h"
#include "support/report.h"
#include "support/stack_room.h"
#include "support/stdout_check.h"

#include <cstdlib>

// Takes the invocation name from `argv` ("" when `argc` is 0, as an empty
// argument vector has none), keeps `argv` and the environment `envp` for
// the stack-room check, names `catalog_directory` as the home of the
// catalogs, makes 2 the status of a fatal run-time error, registers the
// exit-time check of standard output and has the kernel confine the rest
// of the run (support/confinement.h).  The locale is left alone until a
// message is printed; the catalogs are read then, which the confinement
// allows.
inline void start_up(int argc, char** argv, char** envp, char const* catalog_directory)
{
    // not measured: from Linux 5.18 on an empty vector gets an empty name: older kernels come here
    invocation_name = argc > 0 ? argv[0] : "";
    stack_arguments = argv;
    stack_environment = envp;
    set_catalog_directory(catalog_directory);
    failure_status = EXIT_ERROR;
    std::atexit(close_stdout_at_exit);
    confine_run();
}

// Evaluates the operands of `argv` (element 0 is the invocation name) and
// returns the exit status that answers: EXIT_FALSE at once without
// operands, else EXIT_TRUE or EXIT_FALSE for the expression's value.
// Malformed operands, or operands left unread, end the run with a
// diagnostic instead.
inline int evaluate_command_line(int argc, char const* const* argv)
{
    load_tokens(argc, argv);
    if (argc <= 1)
        return EXIT_FALSE;

    int const value = evaluate_arguments(token_count - 1);
    if (pos != token_count)
        syntax_error(TOO_MANY_ARGUMENTS, nullptr);
    return value == 0 ? EXIT_FALSE : EXIT_TRUE;
}
