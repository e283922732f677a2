// Diagnostics for run-time failures, as opposed to malformed expressions.
#pragma once

// Exit status of a fatal run-time error: 1 at process start, set to 2 by
// start_up before anything can fail.
extern int failure_status;

// Writes "name: message[: error text]\n" to standard error, the name being
// invocation_name, `message` a text of support/messages.h without a %s,
// translated here, and `error_number` an errno value (0 for none).  Returns
// when `status` is 0; otherwise ends the process with it.
void report_error(int status, int error_number, char const* message);
