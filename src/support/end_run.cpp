/*
 * Ends the process through std::exit, which also flushes open stdio streams.
 */
#include "support/end_run.h"

#include <cstdlib>

void end_run(int status)
{
    std::exit(status);
}
