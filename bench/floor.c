/* The floors of bench/run, what a run of brimwell cannot avoid, in three
 * forms (bench/CMakeLists.txt).  floor_trivial registers an exit-time
 * handler and exits: brimwell registers its check of standard output and,
 * for a valid expression, prints nothing, so this is its limit.  floor
 * (FLOOR_LOCALE) also sets up the locale and the catalog, as brimwell once
 * did on every run and now does only before a message.  floor_error (and
 * FLOOR_ERROR) then prints the one translated message of "brimwell x y" in
 * the program's form, "name: message", and exits with 2. */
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
#ifdef FLOOR_LOCALE
    setlocale(LC_ALL, "");
    bindtextdomain("brimwell", BRIMWELL_LOCALEDIR);
    textdomain("brimwell");
#endif
    atexit(at_exit);
#ifdef FLOOR_ERROR
    fprintf(stderr, "%s: %s", argv[0], gettext(FLOOR_MESSAGE));
    exit(2);
#else
    exit(0);
#endif
}
