// The exit-time check that standard output took everything written to it.
#pragma once

#include <cstddef>
#include <cstdio>

#if BRIMWELL_HAVE_FPENDING
// Number of bytes `stream` holds that have not been handed to the system.
// Only where the C library can tell (__fpending): POSIX has no such call.
std::size_t pending_output(std::FILE* stream);
#endif

// For atexit: closes standard output if anything was written to it, and
// turns a failed write or close into a WRITE_ERROR diagnostic and exit
// status failure_status.  Returns at once when nothing was written.
void close_stdout_at_exit();

// True once close_stdout_at_exit has begun to close standard output: the
// stream is gone, and the process is inside exit processing.
bool is_stdout_closed_at_exit();
