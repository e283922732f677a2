// The bytes an output stream holds that it has not handed to the system
// yet, which the exit-time check of standard output asks about.
#pragma once

#include <cstddef>
#include <cstdio>

#if BRIMWELL_HAVE_FPENDING
// The number of such bytes in `stream`.  Only where the C library can tell
// (__fpending): POSIX has no such call, and where it is missing the check
// at exit flushes instead of asking (support/stdout_check.cpp).
std::size_t pending_output(std::FILE* stream);
#endif
