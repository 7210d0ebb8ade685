/*
 * Pins which strings ParseInt, ParseInt64, ParseFloat and ParseDouble accept, and that they answer
 * nullopt instead of a partial or clamped number. Both narrow and UTF-16 input are covered. The
 * tests use no fixture, so one that changes the global TextRuntime has to restore it itself.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

// Whitespace is allowed only around the number and one sign only in front of it. The whole text
// must be consumed, so "12a" and "1.0" fail instead of giving a prefix. Values one past either end
// of the range are rejected, not wrapped.
TEST(Parse, IntegerStyle) {
    struct Case {
        const char* text;
        std::optional<int32_t> want;
    } cases[] = {
        {"42", 42},
        {"  -17\t", -17},
        {"+8", 8},
        {"\r\n\v\f 5 \n", 5},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12a", std::nullopt},
        {"1.0", std::nullopt},
        {"1,000", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"5-", std::nullopt},
        {"1 2", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // a non-ASCII digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(ParseInt(u" 12 "), 12);
    EXPECT_EQ(ParseInt(u"1\u00a02"), std::nullopt);
}

// Commas are skipped without checking group sizes, so "1,5" is 15 and "1,,5" is too. They must
// come after a digit and before the decimal point, which rules out ",5" and "1.5,0". A number too
// small for a float, such as 1e-60, is accepted as 0.
TEST(Parse, FloatStyleWithGroups) {
    struct Case {
        const char* text;
        std::optional<float> want;
    } cases[] = {
        {"1.5", 1.5f},
        {" -2.25 ", -2.25f},
        {"1,5", 15.0f},
        {"1,234,567.5", 1234567.5f},
        {"1,,5", 15.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"1E+3", 1000.0f},
        {"2.5e-2", 0.025f},
        {"+7", 7.0f},
        {"0.1", 0.1f},
        {"1e-60", 0.0f},
        {",5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.5f", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5,0", std::nullopt},
        {"--1", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFloat(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFloat(" -Infinity "), -std::numeric_limits<float>::infinity());
    auto nan = ParseFloat("NaN");
    ASSERT_TRUE(nan.has_value());
    // NaN compares unequal to itself, so an equality check against the optional could not pass.
    EXPECT_TRUE(std::isnan(*nan));
    EXPECT_EQ(ParseDouble("0.1"), 0.1);
    EXPECT_EQ(ParseFloat(u"3.25"), 3.25f);
    EXPECT_EQ(ParseDouble(u"\u00bd"), std::nullopt);
    auto negZero = ParseFloat("-0");
    ASSERT_TRUE(negZero.has_value());
    // Because -0 == 0, only the sign bit shows that parsing kept the minus.
    EXPECT_TRUE(std::signbit(*negZero));
}

TEST(Parse, OverflowDependsOnRuntime) {
    // The first half needs Legacy to be in force, where a result beyond the type's range is a
    // failure. The largest float is about 3.4e38, so -3.5e38 is already outside it, and in Modern
    // it becomes negative infinity.
    EXPECT_EQ(ParseFloat("1e39"), std::nullopt);
    EXPECT_EQ(ParseFloat("-3.5e38"), std::nullopt);
    EXPECT_EQ(ParseDouble("1e400"), std::nullopt);
    EXPECT_EQ(ParseDouble("1e300"), 1e300);
    TextRuntime::Set(NumberRuntime::Modern);
    EXPECT_EQ(ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFloat("-3.5e38"), -std::numeric_limits<float>::infinity());
    TextRuntime::Set(NumberRuntime::Legacy);
}

TEST(Parse, LegacyTextDoesNotAlwaysRoundTrip) {
    const float f = 1.0f / 3;
    auto back = ParseFloat(ToString(f));
    ASSERT_TRUE(back.has_value());
    // The text "0.3333333" lies about 4.3e-8 from f, more than the gap of about 3e-8 between
    // floats there, so it parses to a neighbour.
    EXPECT_NE(*back, f);
    EXPECT_EQ(ParseFloat(ToString(f, "R")), f);
}
