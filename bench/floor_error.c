/* The floor of a syntax error: the start-up of floor.c, then one translated
 * message on standard error in the program's own form ("name: message"),
 * then status 2.  bench/run measures "brimwell x y", which prints exactly
 * this, against it. */
#include <libintl.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

static void at_exit(void)
{
}

int main(int argc, char** argv)
{
    (void)argc;
    setlocale(LC_ALL, "");
    bindtextdomain("brimwell", BRIMWELL_LOCALEDIR);
    textdomain("brimwell");
    atexit(at_exit);
    fprintf(stderr, "%s: %s", argv[0], gettext("argument expected\n"));
    exit(2);
}
