/*
 * Pins the exact text that ToString gives for floats, doubles, integers, vectors, quaternions and
 * colours under two number generations, Legacy and Modern. The generation is a process-wide
 * setting in TextRuntime: tests start in Legacy, some switch to Modern, and the fixture puts
 * Legacy back afterwards. Legacy limits a float to 7 significant digits and a double to 15, while
 * Modern prints enough digits to parse back to the same value. Bad format strings are checked
 * through the warnings they leave in Log.
 */
#include "engine/text/Format.h"

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {
// Restores the runtime generation after each test.
class FormatTest : public ::testing::Test {
  protected:
    // Runs even when a test fails, so a switch to Modern cannot leak into tests that expect Legacy
    // text.
    void TearDown() override { TextRuntime::Set(NumberRuntime::Legacy); }
};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
} // namespace

// Numbers are rounded to 7 significant digits and trailing zeros are dropped, so 0.3f + 0.6f reads
// "0.9". Exponent form begins where the integer part needs more than 7 digits (9999999 stays
// plain, 1e7 becomes "1E+07") and below 0.0001. Negative zero loses its sign.
TEST_F(FormatTest, LegacyFloatDefaultText) {
    struct Case {
        float v;
        const char* want;
    } cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3, "0.3333333"},
        {3.0f, "3"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.00001f, "1E-05"},
        {0.0001f, "0.0001"},
        {-0.0f, "0"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {1e7f, "1E+07"},
        {9999999.0f, "9999999"},
        {0.99999994f, "0.9999999"},
        {3.4028235e38f, "3.402823E+38"},
        {1.5e-10f, "1.5E-10"},
        {123.456f, "123.456"},
        {0.3f + 0.6f, "0.9"},
        {16777216.0f, "1.677722E+07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.v), c.want) << c.want;
}

// Here the sign of zero is kept, and large floats stay plain for longer: 12345678 is written out
// in full, while 1e9 takes an exponent.
TEST_F(FormatTest, ModernFloatDefaultText) {
    TextRuntime::Set(NumberRuntime::Modern);
    EXPECT_EQ(ToString(1.0f / 3), "0.33333334");
    EXPECT_EQ(ToString(-0.0f), "-0");
    EXPECT_EQ(ToString(0.1f), "0.1");
    EXPECT_EQ(ToString(12345678.0f), "12345678");
    EXPECT_EQ(ToString(1e9f), "1E+09");
    EXPECT_EQ(ToString(0.00001f), "1E-05");
    EXPECT_EQ(ToString(0.1), "0.1");
    EXPECT_EQ(ToString(1e15), "1E+15");
    EXPECT_EQ(ToString(0.1 + 0.2), "0.30000000000000004");
    // Modern text always parses back exactly.
    for (float f : {1.0f / 3, 16777217.0f, 3.14159274f, 1e-38f, 7.0e-45f})
        EXPECT_EQ(ParseFloat(ToString(f)), f);
}

// The sum 0.1 + 0.2 differs from 0.3 only in the 17th digit, so 15 digits hide it. A 16-digit
// integer no longer fits and switches to a rounded exponent form, where ...3456 becomes ...346.
TEST_F(FormatTest, DoubleDefaultShowsFifteenDigits) {
    EXPECT_EQ(ToString(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(ToString(0.1 + 0.2), "0.3");
    EXPECT_EQ(ToString(123456789012345.0), "123456789012345");
    EXPECT_EQ(ToString(1234567890123456.0), "1.23456789012346E+15");
    EXPECT_EQ(ToString(-0.0), "0");
    EXPECT_EQ(ToString(2.0), "2");
}

TEST_F(FormatTest, RoundTripFormat) {
    EXPECT_EQ(ToString(0.1f, "R"), "0.1");
    // 7 digits do not round-trip here, so 9 are used.
    EXPECT_EQ(ToString(16777217.0f, "R"), ToString(16777216.0f, "R"));
    // The 7-digit text 0.3333333 would parse to a different float, so "R" moves on to 9 digits,
    // whereas 0.1f is already exact at its short form.
    EXPECT_EQ(ToString(1.0f / 3, "R"), "0.333333343");
    EXPECT_EQ(ParseFloat(ToString(3.14159274f, "R")), 3.14159274f);
    EXPECT_EQ(ToString(0.1, "R"), "0.1");
    EXPECT_EQ(ParseDouble(ToString(1.0 / 3, "R")), 1.0 / 3);
}

// Legacy first rounds to the type's 7 or 15 significant digits and then to the requested decimals,
// with halves going away from zero. So 12345.6489f becomes 12345.65 and then "12345.7", while
// Modern rounds the stored value once and gives "12345.6". Modern sends exact halves to the even
// digit: 2.5 gives "2" and 3.5 gives "4". The double 2.675 is stored slightly below that number,
// hence "2.67" in Modern.
TEST_F(FormatTest, FixedAndNumberFormatsRoundTwiceOnLegacy) {
    struct Case {
        double v;
        // Floats are widened into v without loss, so casting back restores the same float. The
        // flag picks the overload, and with it the 7 or 15 digit limit.
        bool isFloat;
        const char* format;
        const char* legacy;
        const char* modern;
    } cases[] = {
        {12345.6489f, true, "F1", "12345.7", "12345.6"},
        {1234567, false, "N0", "1,234,567", "1,234,567"},
        {2.5f, true, "N0", "3", "2"},
        {3.5f, true, "N0", "4", "4"},
        {-0.4f, true, "N0", "0", "-0"},
        {-0.4f, true, "F0", "0", "-0"},
        {-1234.5f, true, "N1", "-1,234.5", "-1,234.5"},
        {1234.5f, true, "N", "1,234.50", "1,234.50"},
        {1234.5f, true, "F", "1234.50", "1234.50"},
        {0.125f, true, "F2", "0.13", "0.12"},
        {999.996f, true, "F2", "1000.00", "1000.00"},
        {0.0004f, true, "F3", "0.000", "0.000"},
        {0.0005f, true, "F3", "0.001", "0.001"},
        {1e10f, true, "N0", "10,000,000,000", "10,000,000,000"},
        {0.1f, true, "f3", "0.100", "0.100"},
        {123.0f, true, "n0", "123", "123"},
        {kNaN, true, "F2", "NaN", "NaN"},
        {-kInf, true, "N0", "-Infinity", "-Infinity"},
        {2.675, false, "F2", "2.68", "2.67"},
        {1.0f / 3, true, "G3", "0.333", "0.333"},
        {123456.0f, true, "G3", "1.23E+05", "1.23E+05"},
    };
    for (const auto& c : cases) {
        TextRuntime::Set(NumberRuntime::Legacy);
        EXPECT_EQ(c.isFloat ? ToString(static_cast<float>(c.v), c.format) : ToString(c.v, c.format), c.legacy)
            << c.v << " " << c.format << " legacy";
        TextRuntime::Set(NumberRuntime::Modern);
        EXPECT_EQ(c.isFloat ? ToString(static_cast<float>(c.v), c.format) : ToString(c.v, c.format), c.modern)
            << c.v << " " << c.format << " modern";
    }
}

// The number after D or X is a minimum count of digits: the sign is not counted, so -42 with "D5"
// is "-00042", and longer numbers are not cut.
TEST_F(FormatTest, IntegerFormats) {
    struct Case {
        int64_t v;
        const char* format;
        const char* want;
    } cases[] = {
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {42, "D", "42"},
        {123456, "D2", "123456"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "n0", "-1,234,567"},
        {999, "N0", "999"},
        {1000, "N0", "1,000"},
        {0, "N0", "0"},
        {5, "N", "5.00"},
        {5, "F1", "5.0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {7, "", "7"},
        {7, "G", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(static_cast<int32_t>(c.v), c.format), c.want) << c.format;
    // The smallest value has no positive counterpart in its own type, so formatting cannot simply
    // negate it and print the digits.
    EXPECT_EQ(ToString(INT32_MIN), "-2147483648");
    EXPECT_EQ(ToString(INT32_MIN, "N0"), "-2,147,483,648");
    EXPECT_EQ(ToString(INT64_MIN, "D"), "-9223372036854775808");
    EXPECT_EQ(ToString(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(ToString(true), "True");
    // Other integer types print as numbers.
    EXPECT_EQ(ToString(std::size_t{1234567}, "N0"), "1,234,567");
    EXPECT_EQ(ToString(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(ToString(static_cast<short>(-5)), "-5");
    EXPECT_EQ(ToString(-5LL, "D3"), "-005");
    // Hex shows the two's complement bits at the width of the argument's type: -1 is four F digits
    // as a short, eight as an int and sixteen as an int64_t.
    EXPECT_EQ(ToString(static_cast<short>(-1), "X"), "FFFF");
    EXPECT_EQ(ToString(0xFFFFFFFFu, "X"), "FFFFFFFF");
}

TEST_F(FormatTest, UnknownFormatFallsBackAndWarns) {
    Log::SetEcho(false);
    Log::Clear();
    // Four kinds of rejection follow: an unknown letter, D on a float, a custom pattern, and a
    // three-digit precision. Each falls back to the default text and adds one warning, which gives
    // the count of 4.
    EXPECT_EQ(ToString(1.5f, "Q2"), "1.5");
    EXPECT_EQ(ToString(3.0f, "D2"), "3");
    EXPECT_EQ(ToString(12, "0.00"), "12");
    EXPECT_EQ(ToString(12, "F123"), "12");
    EXPECT_EQ(Log::WarningCount(), 4u);
    EXPECT_TRUE(Log::Contains("Unknown number format: Q2"));
    Log::Clear();
    Log::SetEcho(true);
}

TEST_F(FormatTest, VectorQuaternionAndColourText) {
    // Components use one decimal in Legacy, so 2.25 rounds up to 2.3. Modern defaults to two
    // decimals for vectors and five for quaternions.
    EXPECT_EQ(ToString(Vector3(1, 2.25f, -3)), "(1.0, 2.3, -3.0)");
    EXPECT_EQ(ToString(Vector2(0.5f, 0)), "(0.5, 0.0)");
    EXPECT_EQ(ToString(Quaternion::identity()), "(0.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(ToString(Color::red()), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(ToString(Vector3(1, 2, 3), "F0"), "(1, 2, 3)");
    TextRuntime::Set(NumberRuntime::Modern);
    EXPECT_EQ(ToString(Vector3(1, 2.25f, -3)), "(1.00, 2.25, -3.00)");
    EXPECT_EQ(ToString(Quaternion::identity()), "(0.00000, 0.00000, 0.00000, 1.00000)");
}
