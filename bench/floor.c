/* The floors of bench/run: what a run of brimwell cannot avoid, and
 * nothing more, built in three forms (bench/CMakeLists.txt).
 *
 * floor_trivial registers an exit-time handler and exits.  brimwell
 * registers its check of standard output and, for a valid expression,
 * prints nothing, so this is the limit it can start at.
 *
 * floor (FLOOR_LOCALE) also sets up the locale and the catalog, which
 * brimwell once did on every run and now does only before its first
 * message; it is shown as what that deferral saves.
 *
 * floor_error (FLOOR_LOCALE and FLOOR_ERROR) then prints one translated
 * message on standard error in the program's own form ("name: message")
 * and exits with 2: the floor of "brimwell x y", which prints exactly
 * this. */
#ifdef FLOOR_LOCALE
#include <libintl.h>
#include <locale.h>
#endif
#include <stdio.h>
#include <stdlib.h>

/* The message of "brimwell x y", as the catalogs hold it. */
#define FLOOR_MESSAGE "argument expected\n"

static void at_exit(void)
{
}

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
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
