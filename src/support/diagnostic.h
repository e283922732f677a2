// Fatal reports of a malformed expression: one line on standard error,
// "name: message", then exit status 2.  The messages are looked up in the
// catalog here, so callers pass them untranslated, marked with N_().
#pragma once

inline constexpr int EXIT_TRUE = 0;
inline constexpr int EXIT_FALSE = 1;
inline constexpr int EXIT_ERROR = 2;

// The name the program was invoked under, exactly as received: the prefix of
// every diagnostic, run-time errors included.  Never null; "" when the
// argument vector is empty.
extern char const* invocation_name;

// Prints the translation of `format`, a printf format with at most one %s,
// applied to `arg` (null when the format has no %s), which is printed as it
// stands, and ends the run.
[[noreturn]] void syntax_error(char const* format, char const* arg);

// "argument expected": an operator or group lacks its operand.
[[noreturn]] void missing_argument();

// "WHAT: integer expression expected", `what` being a marked phrase, such as
// "before -eq", that says where the operand stood; it is translated here.
[[noreturn]] void integer_expected(char const* what);
