/* The set-up floor: the trivial floor plus the locale and catalog set-up
 * that brimwell once did on every run and now does only before its first
 * message.  bench/run shows it beside the other floors, as what that
 * deferral saves; it builds it with the program's own compiler, flags and
 * link mode. */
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
