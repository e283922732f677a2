#include "eval/binary.h"

#include "eval/file_time.h"
#include "eval/integer.h"
#include "eval/operators.h"
#include "eval/state.h"
#include "support/diagnostic.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

namespace {

consteval bool is_sorted_by_length()
{
    for (std::size_t index = 1; index < std::size(BINARY_OPERATORS); ++index)
        if (BINARY_OPERATORS[index - 1].token.size() > BINARY_OPERATORS[index].token.size())
            return false;
    return true;
}
static_assert(is_sorted_by_length());

constexpr std::size_t LONGEST_BINARY_OPERATOR =
    BINARY_OPERATORS[std::size(BINARY_OPERATORS) - 1].token.size();

// FIRST_OF_LENGTH[n]: the index of the first operator at least n long.  Its
// last two elements are the end of the table, so that a token longer than
// every operator meets none.
constexpr auto FIRST_OF_LENGTH = [] {
    std::array<std::size_t, LONGEST_BINARY_OPERATOR + 3> first{};
    for (std::size_t length = 0; length < first.size(); ++length)
        while (first[length] < std::size(BINARY_OPERATORS)
               && BINARY_OPERATORS[first[length]].token.size() < length)
            ++first[length];
    return first;
}();

// The orders of two integers that make each integer comparison true, one
// bit each; none for the string and file comparisons.
constexpr unsigned NO_ORDER = 0;
constexpr unsigned LEFT_LESS = 1U << 0;
constexpr unsigned EQUAL = 1U << 1;
constexpr unsigned LEFT_GREATER = 1U << 2;

// Run by the compiler alone, to make the table below, so that a run
// compares two integers without a branch that no kind could take; the
// switch names every kind (-Wswitch).
consteval unsigned true_orders(binary_kind kind)
{
    switch (kind) {
    case binary_kind::integer_equal:         return EQUAL;
    case binary_kind::integer_not_equal:     return LEFT_LESS | LEFT_GREATER;
    case binary_kind::integer_less:          return LEFT_LESS;
    case binary_kind::integer_less_equal:    return LEFT_LESS | EQUAL;
    case binary_kind::integer_greater:       return LEFT_GREATER;
    case binary_kind::integer_greater_equal: return LEFT_GREATER | EQUAL;
    case binary_kind::string_equal:
    case binary_kind::string_not_equal:
    case binary_kind::newer_than:
    case binary_kind::older_than:
    case binary_kind::same_file:             return NO_ORDER;
    }
    __builtin_unreachable();   // a kind without its case: no constant, no build
}

// The true orders of each operator, in the order of BINARY_OPERATORS.
constexpr auto TRUE_ORDERS = []() consteval {
    std::array<unsigned, std::size(BINARY_OPERATORS)> orders{};
    for (std::size_t index = 0; index < orders.size(); ++index)
        orders[index] = true_orders(BINARY_OPERATORS[index].kind);
    return orders;
}();

// The grammar asks of nearly every token whether it is a binary operator,
// and nearly every token is not.  Measuring no further than the longest
// operator and comparing only the operators of the token's length keeps
// the answer to a few instructions.
binary_entry const* find_binary_operator(char const* token)
{
    std::size_t length = 0;
    while (length <= LONGEST_BINARY_OPERATOR && token[length] != '\0')
        ++length;
    for (std::size_t index = FIRST_OF_LENGTH[length]; index < FIRST_OF_LENGTH[length + 1]; ++index)
        if (token_equals(token, BINARY_OPERATORS[index].token))
            return &BINARY_OPERATORS[index];
    return nullptr;
}

// Whether the strings are equal, byte for byte: strcmp(...) == 0 without
// importing strcmp.  The dynamic loader looks up every function the program
// imports, several hundred instructions each: at its first call where
// imports are bound lazily (the default link), at every start where they
// are all bound at start (-z now, as the Debian package links it).  This
// loop spends less on operands of any usual length.  strlen, which only -l
// calls, stays imported: the release program without it, counted by
// callgrind, took more instructions for `x`, not fewer.
bool same_string(char const* left, char const* right)
{
    while (*left == *right) {
        if (*left == '\0')
            return true;
        ++left;
        ++right;
    }
    return false;
}

// `operand`'s length when `is_length`, else its value as an integer, which
// must be valid.
std::int64_t integer_operand(char const* operand, bool is_length, char const* description)
{
    if (is_length)
        return static_cast<std::int64_t>(std::strlen(operand));
    std::int64_t value;
    if (!parse_integer(operand, &value))
        integer_expected(description);
    return value;
}

// Stores the modification time of `path`, seconds and nanoseconds, in *time
// and returns 0; returns -1, leaving *time alone, when stat fails.
int file_mtime(char const* path, timespec* time)
{
    struct stat status;
    if (stat(path, &status) != 0)
        return -1;
    *time = modification_time(status);
    return 0;
}

int compare_mtimes(binary_kind kind, char const* left, char const* right)
{
    timespec left_time = {};
    timespec right_time = {};
    bool const has_left = file_mtime(left, &left_time) == 0;
    bool const has_right = file_mtime(right, &right_time) == 0;
    // A file that exists is newer than one that does not.
    if (kind == binary_kind::older_than)
        return has_right && (!has_left || is_earlier(left_time, right_time));
    return has_left && (!has_right || is_earlier(right_time, left_time));
}

int is_same_file(char const* left, char const* right)
{
    struct stat left_status;
    struct stat right_status;
    if (stat(left, &left_status) != 0)
        return 0;
    if (stat(right, &right_status) != 0)
        return 0;
    return left_status.st_dev == right_status.st_dev
        && left_status.st_ino == right_status.st_ino;
}

} // namespace

int is_binary_op(char const* token)
{
    return find_binary_operator(token) != nullptr;
}

int eval_binary(left_operand left_form)
{
    bool const left_is_length = left_form == left_operand::length;
    if (left_is_length)
        ++pos;
    int const op = pos + 1;
    bool const right_is_length = op + 2 < token_count && token_is(op + 1, "-l");
    if (right_is_length)
        ++pos;
    pos += 3;

    binary_entry const& entry = *find_binary_operator(tokens[op]);
    char const* const left = tokens[op - 1];
    char const* const right = tokens[right_is_length ? op + 2 : op + 1];

    std::size_t const index = static_cast<std::size_t>(&entry - BINARY_OPERATORS);
    if (entry.kind == binary_kind::string_equal)
        return same_string(left, right);
    if (entry.kind == binary_kind::string_not_equal)
        return !same_string(left, right);
    if (TRUE_ORDERS[index] == NO_ORDER) {
        // The file comparisons, which take no integers.
        if (left_is_length || right_is_length)
            syntax_error(entry.left, nullptr);
        if (entry.kind == binary_kind::same_file)
            return is_same_file(left, right);
        return compare_mtimes(entry.kind, left, right);
    }

    // The left operand is read first, so it is the one reported when both
    // are bad.
    std::int64_t const a = integer_operand(left, left_is_length, entry.left);
    std::int64_t const b = integer_operand(right, right_is_length, entry.right);
    unsigned const order = a < b ? LEFT_LESS : a == b ? EQUAL : LEFT_GREATER;
    return (TRUE_ORDERS[index] & order) != 0;
}
