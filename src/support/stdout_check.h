// The exit-time check that standard output took everything written to it.
#pragma once

// For atexit: closes standard output if anything was written to it, and
// turns a failed write or close into a WRITE_ERROR diagnostic and exit
// status failure_status.  Returns at once when nothing was written.
void close_stdout_at_exit();

// True once close_stdout_at_exit has begun to close standard output: the
// stream is gone, and the process is inside exit processing.
bool is_stdout_closed_at_exit();
