#include "support/terminate.h"

#include <cstdlib>

void end_run(int status)
{
    std::exit(status);
}
