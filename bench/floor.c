/* The floors of bench/run, what a run of brimwell cannot avoid, in four
 * forms (bench/CMakeLists.txt).  floor_trivial registers an exit-time
 * handler and exits: brimwell registers its check of standard output and,
 * for a valid expression, prints nothing, so this is its limit but for
 * the confinement.  floor_confined (FLOOR_CONFINED) then has the kernel
 * confine it, through the program's own confine_run, as brimwell's
 * start-up does right after registering its handler: the limit of a run
 * that confines itself, and what the confinement costs beyond
 * floor_trivial.  floor (FLOOR_LOCALE) is floor_trivial that also sets up
 * the locale and the catalog, as brimwell once did on every run and now
 * does only before a message.  floor_error (and FLOOR_CONFINED,
 * FLOOR_LOCALE, FLOOR_ERROR) confines itself, sets up the locale and
 * prints the one translated message of "brimwell x y" in the program's
 * form, "name: message", and exits with 2.  The forms that confine are
 * compiled as C++ (floor.cpp), the language of confine_run. */
#ifdef FLOOR_CONFINED
#include "support/confinement.h"
#endif
#ifdef FLOOR_LOCALE
#include <libintl.h>
#include <locale.h>
#endif
#include <stdio.h>
#include <stdlib.h>

#define FLOOR_MESSAGE "argument expected\n"  /* that of "brimwell x y" */

static void at_exit(void)
{
}

int main(int argc, char** argv)
{
    (void)argc, (void)argv;
    atexit(at_exit);
#ifdef FLOOR_CONFINED
    confine_run();
#endif
#ifdef FLOOR_LOCALE
    setlocale(LC_ALL, "");
    bindtextdomain("brimwell", BRIMWELL_LOCALEDIR);
    textdomain("brimwell");
#endif
#ifdef FLOOR_ERROR
    fprintf(stderr, "%s: %s", argv[0], gettext(FLOOR_MESSAGE));
    exit(2);
#else
    exit(0);
#endif
}
