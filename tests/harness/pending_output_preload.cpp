// A library to preload into brimwell (LD_PRELOAD): before the program's own
// code runs, it leaves output pending in the buffer of standard output, as
// any library that a user's environment loads into the process can.  The
// exit-time check of standard output must then report a failed write as it
// does for output of the program's own.

#include <cstdio>

namespace {

// No newline, so that the bytes stay in the buffer with every C library
// (see write_pending in stdout_probe.cpp).
[[gnu::constructor]] void leave_output_pending()
{
    std::fputs("output", stdout);
}

} // namespace
