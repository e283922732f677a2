// The start-up shared by the program and the test programs built like it.
// Inline, so that the program's entry point pays no call for it.
#pragma once

#include "support/diagnostic.h"
#include "support/i18n.h"
#include "support/report.h"
#include "support/stdout_check.h"

#include <cstdlib>

// Takes the invocation name from `argv` ("" when `argc` is 0, as an empty
// argument vector has none), names `catalog_directory` as the home of the
// catalogs, makes 2 the status of a fatal run-time error and registers the
// exit-time check of standard output.  The locale is left alone until a
// message is printed.
inline void start_up(int argc, char** argv, char const* catalog_directory)
{
    invocation_name = argc > 0 ? argv[0] : "";
    set_catalog_directory(catalog_directory);
    failure_status = EXIT_ERROR;
    std::atexit(close_stdout_at_exit);
}
