// parse_integer on its own: the accepted forms, the 64-bit boundaries and
// what the destination holds afterwards.

#include "eval/integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>

namespace {

constexpr std::int64_t SMALLEST = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t LARGEST = std::numeric_limits<std::int64_t>::max();

struct accepted_case {
    char const* text;
    std::int64_t value;
};

void expect_accepted(std::initializer_list<accepted_case> cases)
{
    for (auto const& row : cases) {
        std::int64_t value = 99;
        EXPECT_EQ(parse_integer(row.text, &value), 1) << '"' << row.text << '"';
        EXPECT_EQ(value, row.value) << '"' << row.text << '"';
    }
}

// Each text is rejected and leaves 0 in a destination that held 42.
void expect_rejected(std::initializer_list<char const*> texts)
{
    for (char const* text : texts) {
        std::int64_t value = 42;
        EXPECT_EQ(parse_integer(text, &value), 0) << '"' << text << '"';
        EXPECT_EQ(value, 0) << '"' << text << '"';
    }
}

TEST(ParseInteger, AcceptsDecimalNumbersWithBlanksAndSigns)
{
    expect_accepted({
        {"0", 0},
        {"42", 42},
        {"+7", 7},
        {"-7", -7},
        {"-0", 0},
        {"+0", 0},
        {"007", 7},
        {"-010", -10},
        {" 12", 12},
        {"12 ", 12},
        {"\t -3\t", -3},
        {"  +5  \t", 5},
    });
}

TEST(ParseInteger, AcceptsBothEndsOfTheRange)
{
    expect_accepted({
        {"9223372036854775807", LARGEST},
        {"-9223372036854775808", SMALLEST},
        {"+9223372036854775807", LARGEST},
        {"-9223372036854775807", SMALLEST + 1},
        {"9223372036854775806", LARGEST - 1},
        {"00000000000000000000009223372036854775807", LARGEST},
        {"-00000000000000000000009223372036854775808", SMALLEST},
        {" -9223372036854775808 ", SMALLEST},
    });
}

// Values that a wrapping accumulator would turn into other valid numbers
// (2^63 into the smallest, 2^64 into 0, 2^64 - 1 into -1) are rejected.
TEST(ParseInteger, RejectsValuesBeyondSixtyFourBits)
{
    expect_rejected({
        "9223372036854775808",
        "+9223372036854775808",
        "-9223372036854775809",
        "9223372036854775810",
        "18446744073709551615",
        "18446744073709551616",
        "-18446744073709551615",
        "-18446744073709551616",
        "92233720368547758070",
        "1000000000000000000000000000000000000000",
    });
}

TEST(ParseInteger, RejectsEverythingButOneNumber)
{
    expect_rejected({
        "", " ", " \t ", "+", "-", "+ 1", "- 1", "--1", "+-1", "-+1", "1-",
        "12a", "a12", "0x10", "1.5", "1e3", "1,000", "1 2", "1\t2",
        "12\n", "\n12", "12\r", "\v12", "12\f", "1_000",
        "\xd9\xa1",   // ARABIC-INDIC DIGIT ONE
    });
}

// The destination is cleared before anything is examined, so a rejected
// token leaves 0 whatever the destination held, and a rejection found only
// after many digits leaves no partial value behind.
TEST(ParseInteger, DestinationIsZeroAfterRejection)
{
    std::int64_t value = -1;
    EXPECT_EQ(parse_integer("123456789x", &value), 0);
    EXPECT_EQ(value, 0);
    value = LARGEST;
    EXPECT_EQ(parse_integer("99999999999999999999", &value), 0);
    EXPECT_EQ(value, 0);
    value = SMALLEST;
    EXPECT_EQ(parse_integer("", &value), 0);
    EXPECT_EQ(value, 0);
}

TEST(ParseInteger, NullDestinationOnlyValidates)
{
    EXPECT_EQ(parse_integer("12", nullptr), 1);
    EXPECT_EQ(parse_integer("-9223372036854775808", nullptr), 1);
    EXPECT_EQ(parse_integer("9223372036854775808", nullptr), 0);
    EXPECT_EQ(parse_integer("x", nullptr), 0);
}

} // namespace
