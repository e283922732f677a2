/*
 * Turns an operand's text into a signed 64-bit number, scanning once from left to right and
 * refusing the text if anything is left over.
 */
#include "eval/integer.h"

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

char const* skip_blanks(char const* text)
{
    while (is_blank(*text))
        ++text;
    return text;
}

} // namespace

int parse_integer(char const* text, std::int64_t* value)
{
    // Stored first, so each early return leaves 0 behind.
    if (value != nullptr)
        *value = 0;

    char const* cursor = skip_blanks(text);
    bool const negative = *cursor == '-';
    if (*cursor == '+' || *cursor == '-')
        ++cursor;
    if (!is_digit(*cursor))
        return 0;

    // The magnitude is gathered unsigned so that the most negative value,
    // whose magnitude exceeds the largest positive one, is representable.
    std::uint64_t const limit = negative ? std::uint64_t{1} << 63
                                         : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    for (; is_digit(*cursor); ++cursor) {
        unsigned const digit = static_cast<unsigned>(*cursor - '0');
        // Checked before multiplying, so magnitude never passes limit: after 922337203685477580 a
        // positive number may take the digit 7 but not 8.
        if (magnitude > (limit - digit) / 10)
            return 0;
        magnitude = magnitude * 10 + digit;
    }
    if (*skip_blanks(cursor) != '\0')
        return 0;

    // 0 - magnitude wraps modulo 2^64, turning 2^63 into the most negative value.
    if (value != nullptr)
        *value = negative ? static_cast<std::int64_t>(0 - magnitude)
                          : static_cast<std::int64_t>(magnitude);
    return 1;
}
