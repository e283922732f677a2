// The text of every diagnostic the program prints, untranslated and written
// nowhere else: the code that finds an error names it here, the template of
// the catalogs is extracted from here, and the fuzzer and the tests that
// must know every message read EVERY_MESSAGE.
//
// Each is a printf format with at most one %s.  The messages of a malformed
// expression end with their newline; the run-time errors (a write error, a
// failed exchange of IDs) do not, as the system's description of the error
// may follow them.  xgettext hands a comment only to the string right after
// it, so each has its own.
#pragma once

#include "support/i18n.h"

inline constexpr char const ARGUMENT_EXPECTED[] = N_("argument expected\n");

inline constexpr char const TOO_MANY_ARGUMENTS[] = N_("too many arguments\n");

// TRANSLATORS: %s is the token found where a unary operator such as
// -f or -n belongs.  The message ends with a newline; keep it.
inline constexpr char const UNARY_OPERATOR_EXPECTED[] = N_("%s: unary operator expected\n");

// TRANSLATORS: %s is the middle one of three operands, found where an
// operator such as = or -eq belongs.  Keep the final newline.
inline constexpr char const BINARY_OPERATOR_EXPECTED[] = N_("%s: binary operator expected\n");

// TRANSLATORS: %s says where the operand stood, as in "before -eq" or
// "after -t".  The message ends with a newline; keep it.
inline constexpr char const INTEGER_EXPECTED[] = N_("%s: integer expression expected\n");

// TRANSLATORS: ')' is the token that closes a group; quote it as
// your language quotes a character.  Keep the final newline.
inline constexpr char const GROUP_NOT_CLOSED[] = N_("')' expected\n");

// TRANSLATORS: %s is the token found where a group should have
// been closed with ')', which you may quote as your language
// quotes a character.  Keep the final newline.
inline constexpr char const GROUP_CLOSED_BY_OTHER[] = N_("')' expected, found %s\n");

// TRANSLATORS: -nt and -l are operators, not words.  Keep the newline.
inline constexpr char const NEWER_THAN_WITH_LENGTH[] = N_("-nt does not accept -l\n");

// TRANSLATORS: -ot and -l are operators, not words.  Keep the newline.
inline constexpr char const OLDER_THAN_WITH_LENGTH[] = N_("-ot does not accept -l\n");

// TRANSLATORS: -ef and -l are operators, not words.  Keep the newline.
inline constexpr char const SAME_FILE_WITH_LENGTH[] = N_("-ef does not accept -l\n");

inline constexpr char const NESTED_TOO_DEEPLY[] = N_("expression is nested too deeply\n");

// TRANSLATORS: No newline here: the line goes on with ": " and the
// system's description of the error, when there is one.
inline constexpr char const WRITE_ERROR[] = N_("write error");

// TRANSLATORS: -r, -w and -x exchange the real and effective user and
// group IDs of the process for the length of their check; this says that
// the exchange failed.  No newline: the line goes on with ": " and the
// system's description of the error.
inline constexpr char const ID_EXCHANGE_FAILED[] = N_("cannot exchange the real and effective IDs");

// TRANSLATORS: The IDs of the message above could not be exchanged back
// after the check.  No newline: the line goes on with ": " and the
// system's description of the error.
inline constexpr char const ID_RESTORE_FAILED[] = N_("cannot restore the real and effective IDs");

inline constexpr char const* const EVERY_MESSAGE[] = {
    ARGUMENT_EXPECTED,
    TOO_MANY_ARGUMENTS,
    UNARY_OPERATOR_EXPECTED,
    BINARY_OPERATOR_EXPECTED,
    INTEGER_EXPECTED,
    GROUP_NOT_CLOSED,
    GROUP_CLOSED_BY_OTHER,
    NEWER_THAN_WITH_LENGTH,
    OLDER_THAN_WITH_LENGTH,
    SAME_FILE_WITH_LENGTH,
    NESTED_TOO_DEEPLY,
    WRITE_ERROR,
    ID_EXCHANGE_FAILED,
    ID_RESTORE_FAILED,
};
