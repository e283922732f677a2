// brimwell: evaluates the conditional expression formed by its operands and
// answers through the exit status alone.
//
// Operands may begin with '-', so argv never goes to getopt(): it would
// swallow "-n" or "-f" as options.  There are no options at all.

#include "entry/startup.h"

int main(int argc, char** argv)
{
    start_up(argc, argv, BRIMWELL_LOCALEDIR);
    evaluate_and_exit(argc, argv);
}
