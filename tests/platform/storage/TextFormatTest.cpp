/*
 * Pins down the exact text produced for numbers: general floats and doubles, zero-padded integers
 * and fixed decimals. The tests are tables of value and expected text, with the edge cases beside
 * the plain ones, so a change in rounding or in the switch to exponents shows up as one failing
 * row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/storage/TextFormat.h"

TEST(TextFormat, DefaultFloatText) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Floats keep at most seven significant digits, so 12345678 becomes 1.234568E+07. Exponents
    // start at 1E+07 upwards and below 0.0001, and negative zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {75.9f, "75.9"},
        {3.0f, "3"},
        {0.25f, "0.25"},
        {-0.25f, "-0.25"},
        {-12.5f, "-12.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {-3e9f, "-3E+09"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-10f, "1.5E-10"},
        {16777216.0f, "1.677722E+07"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatFloat(value), text) << "value " << value;

    // The sum is really 0.30000000000000004; the surplus digits are rounded away.
    EXPECT_EQ(FormatDouble(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatDouble(123456789012.5), "123456789012.5");
    EXPECT_EQ(FormatDouble(1e15), "1E+15");
}

TEST(TextFormat, PaddedWholeNumbers) {
    // The width counts digits and not the sign, so -3 becomes -03; longer numbers are never cut.
    const std::pair<int, const char*> cases[] = {
        {0, "00"}, {7, "07"}, {12, "12"}, {59, "59"}, {123, "123"}, {-3, "-03"}, {-123, "-123"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatPad2(value), text) << "value " << value;
    EXPECT_EQ(FormatPadded(5, 3), "005");
    // The smallest long long has no positive counterpart, so simply negating it would overflow.
    EXPECT_EQ(FormatPadded(std::numeric_limits<long long>::min(), 2), "-9223372036854775808");
    EXPECT_EQ(FormatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(FormatInt(-42), "-42");
}

TEST(TextFormat, FixedDecimalsRoundHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // 1.005 is stored slightly below its decimal text and must still give 1.01. A result that
    // rounds to zero drops its minus sign, and negative decimals count as 0.
    const Case cases[] = {
        {2.5, 0, "3"},
        {3.5, 0, "4"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {2.4999, 0, "2"},
        {0.125, 2, "0.13"},
        {1.005, 2, "1.01"},
        {-1.005, 2, "-1.01"},
        {9.995, 2, "10.00"},
        {99.5, 0, "100"},
        {3.0, 2, "3.00"},
        {0.0, 2, "0.00"},
        {-0.001, 2, "0.00"},
        {-0.0, 0, "0"},
        {1234.5678, 1, "1234.6"},
        {1e20, 0, "100000000000000000000"},
        {0.1, 20, "0.10000000000000000000"},
        {12.0, -1, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;

    // A float rounds on its own shortest text, not on the double it widens to.
    EXPECT_EQ(FormatFixed(75.95f, 1), "76.0");
    // 0.45f widens to about 0.44999999, which would give 0.4 if it were rounded as a double.
    EXPECT_EQ(FormatFixed(0.45f, 1), "0.5");
    EXPECT_EQ(FormatFixed(7, 2), "7.00");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
}
