// Diagnostics: one line on standard error, "name: message", the message
// translated here.  Callers pass a text of support/messages.h untranslated.
#pragma once

// The name the program was invoked under, exactly as received: the prefix of
// every diagnostic, run-time errors included.  Never null; "" when the
// argument vector is empty.
extern char const* invocation_name;

// Writes the name, ": " and the translation of `message`, a printf format
// with at most one %s, which takes `token` (null when the format has no
// %s).  The name and the token have each control byte (0x01 to 0x1F and
// 0x7F) written as a backslash and three octal digits, so that a diagnostic
// stays one line whatever its input; the translation is written as printf
// would.  Leaves standard error unflushed, so that the caller can end the
// line.  The printer of both kinds of diagnostic: syntax_error below and
// report_error (support/report.h).
void write_diagnostic(char const* message, char const* token);

// Prints a diagnostic of a malformed expression, as write_diagnostic does,
// and ends the run with EXIT_ERROR (support/exit_status.h).
[[noreturn]] void syntax_error(char const* message, char const* token);

// ARGUMENT_EXPECTED: an operator or group lacks its operand.
[[noreturn]] void missing_argument();

// INTEGER_EXPECTED, `what` being a marked phrase, such as "before -eq", that
// says where the operand stood; it is translated here and, being the
// catalog's text, written as it stands.
[[noreturn]] void integer_expected(char const* what);
