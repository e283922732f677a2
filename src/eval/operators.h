// The operators' tables: each binary operator with what it compares and,
// for the integer comparisons, the phrases that say where a bad operand
// stood.  The phrase for the operand of -t stands here too, so that every
// phrase that can fill INTEGER_EXPECTED is in this one header, which the
// template of the catalogs is extracted from and the fuzzer reads.
#pragma once

#include "support/i18n.h"
#include "support/messages.h"

#include <string_view>

enum class binary_kind {
    string_equal,
    string_not_equal,
    newer_than,
    older_than,
    same_file,
    integer_equal,
    integer_not_equal,
    integer_less,
    integer_less_equal,
    integer_greater,
    integer_greater_equal,
};

// For integer operators, `left` and `right` describe where a bad operand
// stood; for file operators, `left` is the complaint about a length marker.
struct binary_entry {
    std::string_view token;
    binary_kind kind;
    char const* left;
    char const* right;
};

// Shortest first, so that find_binary_operator compares a token only with
// the operators of its own length.  xgettext hands a comment only to the
// string right after it, so each marked string has its own.
inline constexpr binary_entry BINARY_OPERATORS[] = {
    {"=", binary_kind::string_equal, nullptr, nullptr},
    {"!=", binary_kind::string_not_equal, nullptr, nullptr},
    {"-nt", binary_kind::newer_than, NEWER_THAN_WITH_LENGTH, nullptr},
    {"-ot", binary_kind::older_than, OLDER_THAN_WITH_LENGTH, nullptr},
    {"-ef", binary_kind::same_file, SAME_FILE_WITH_LENGTH, nullptr},
    // TRANSLATORS: Fills the %s of the message about a bad integer operand.
    {"-eq", binary_kind::integer_equal, N_("before -eq"),
     // TRANSLATORS: Fills the %s of the message about a bad integer operand.
     N_("after -eq")},
    // TRANSLATORS: Fills the %s of the message about a bad integer operand.
    {"-ne", binary_kind::integer_not_equal, N_("before -ne"),
     // TRANSLATORS: Fills the %s of the message about a bad integer operand.
     N_("after -ne")},
    // TRANSLATORS: Fills the %s of the message about a bad integer operand.
    {"-lt", binary_kind::integer_less, N_("before -lt"),
     // TRANSLATORS: Fills the %s of the message about a bad integer operand.
     N_("after -lt")},
    // TRANSLATORS: Fills the %s of the message about a bad integer operand.
    {"-le", binary_kind::integer_less_equal, N_("before -le"),
     // TRANSLATORS: Fills the %s of the message about a bad integer operand.
     N_("after -le")},
    // TRANSLATORS: Fills the %s of the message about a bad integer operand.
    {"-gt", binary_kind::integer_greater, N_("before -gt"),
     // TRANSLATORS: Fills the %s of the message about a bad integer operand.
     N_("after -gt")},
    // TRANSLATORS: Fills the %s of the message about a bad integer operand.
    {"-ge", binary_kind::integer_greater_equal, N_("before -ge"),
     // TRANSLATORS: Fills the %s of the message about a bad integer operand.
     N_("after -ge")},
};

// TRANSLATORS: Fills the %s of the message about a bad integer operand
// when the operand of -t is no descriptor number.
inline constexpr char const TERMINAL_OPERAND[] = N_("after -t");
