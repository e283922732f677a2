/* The floor of a valid expression: everything brimwell must do for any
 * operands before it looks at them, and nothing else.  bench/run builds it
 * with the program's own compiler, flags and link mode and measures
 * brimwell against it. */
#include <libintl.h>
#include <locale.h>
#include <stdlib.h>

static void at_exit(void)
{
}

int main(void)
{
    setlocale(LC_ALL, "");
    bindtextdomain("brimwell", BRIMWELL_LOCALEDIR);
    textdomain("brimwell");
    atexit(at_exit);
    exit(0);
}
