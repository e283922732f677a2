// Diagnostics: one line on standard error, "name: message", the message
// translated here.  Callers pass a text of support/messages.h untranslated.
#pragma once

// The name the program was invoked under, exactly as received: the prefix of
// every diagnostic, run-time errors included.  Never null; "" when the
// argument vector is empty.
extern char const* invocation_name;

// Writes one line to standard error and flushes it: the name, ": ", the
// translation of `message`, a printf format with at most one %s that takes
// `fill` (null when the format has no %s), and, when `error_number` is not
// 0, ": " and the system's text for it.  The line ends with one newline,
// which a newline ending the translation stands for.
//
// Every part of the line, the translation and the system's text included,
// is shown the same way: a control byte (0x01 to 0x1F, 0x7F, or 0x80 to
// 0x9F outside a well-formed UTF-8 sequence), a C1 control in UTF-8 and a
// bidirectional embedding, override or isolate control is written byte by
// byte as a backslash and three octal digits; every other byte as it is.
// So no input and no catalog can break the line or steer the terminal.
// The printer of both kinds of diagnostic: syntax_error below and
// report_error (support/report.h).
void write_diagnostic(char const* message, char const* fill, int error_number);

// Prints a diagnostic of a malformed expression, as write_diagnostic does,
// and ends the run with EXIT_ERROR (support/exit_status.h).
[[noreturn]] void syntax_error(char const* message, char const* token);

// ARGUMENT_EXPECTED: an operator or group lacks its operand.
[[noreturn]] void missing_argument();

// INTEGER_EXPECTED, `what` being a marked phrase, such as "before -eq", that
// says where the operand stood; it is translated here.
[[noreturn]] void integer_expected(char const* what);
