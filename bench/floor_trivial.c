/* The trivial floor: what any program that registers an exit-time handler
 * must do, and nothing more.  brimwell registers its check of standard
 * output and, for a valid expression, prints nothing, so this is the limit
 * it can start at.  bench/run builds it with the program's own compiler,
 * flags and link mode. */
#include <stdlib.h>

static void at_exit(void)
{
}

int main(void)
{
    atexit(at_exit);
    exit(0);
}
