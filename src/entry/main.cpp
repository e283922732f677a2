// brimwell: evaluates the conditional expression formed by its operands and
// answers through the exit status alone.
//
// Operands may begin with '-', so argv never goes to getopt(): it would
// swallow "-n" or "-f" as options.  There are no options at all.

#include "entry/driver.h"

#include <cstdlib>

// The environment as main's third parameter, as every Unix C library hands
// it over, for the stack-room check.
int main(int argc, char** argv, char** envp)
{
    start_up(argc, argv, envp, BRIMWELL_LOCALEDIR);
    std::exit(evaluate_command_line(argc, argv));
}
