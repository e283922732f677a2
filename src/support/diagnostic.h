// Fatal reports of a malformed expression: one line on standard error,
// "name: message", then exit status 2.  Callers translate the message first.
#pragma once

inline constexpr int EXIT_TRUE = 0;
inline constexpr int EXIT_FALSE = 1;
inline constexpr int EXIT_ERROR = 2;

// The name the program was invoked under, exactly as received: the prefix of
// every diagnostic, run-time errors included.  Never null; "" when the
// argument vector is empty.
extern char const* invocation_name;

// Prints `format`, a printf format with at most one %s, applied to `arg`
// (null when the format has no %s) and ends the run.
[[noreturn]] void syntax_error(char const* format, char const* arg);

// "argument expected": an operator or group lacks its operand.
[[noreturn]] void missing_argument();

// "WHAT: integer expression expected", `what` saying where the operand stood.
[[noreturn]] void integer_expected(char const* what);
