/*
 * Checks how the numeric helpers behave at the edges of their ranges. Float-to-integer conversions
 * must clamp out-of-range input, integer arithmetic must wrap, and division by zero must return 0
 * and write to the log. The last test uses the shared Log, so it clears it before counting errors.
 */
#include "engine/math/Numeric.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
} // namespace

TEST(Numeric, TruncatingCastSaturatesAndMapsNaNToZero) {
    EXPECT_EQ(TruncToInt(2.9f), 2);
    EXPECT_EQ(TruncToInt(-2.9f), -2);
    EXPECT_EQ(TruncToInt(-0.5f), 0);
    EXPECT_EQ(TruncToInt(3e9f), kMax);
    EXPECT_EQ(TruncToInt(-3e9f), kMin);
    // This float is exactly 2^31, one past kMax, so it has to clamp. The negative value below is
    // exactly kMin and fits.
    EXPECT_EQ(TruncToInt(2147483648.0f), kMax);
    EXPECT_EQ(TruncToInt(-2147483648.0f), kMin);
    EXPECT_EQ(TruncToInt(2147483647.9), kMax);
    EXPECT_EQ(TruncToInt(std::numeric_limits<float>::infinity()), kMax);
    EXPECT_EQ(TruncToInt(-std::numeric_limits<double>::infinity()), kMin);
    EXPECT_EQ(TruncToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(TruncToInt64(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TruncToInt64(-123.7), -123);
}

TEST(Numeric, ConvertRoundsTiesToEven) {
    EXPECT_EQ(ConvertToInt32(2.5), 2);
    EXPECT_EQ(ConvertToInt32(3.5), 4);
    EXPECT_EQ(ConvertToInt32(-2.5f), -2);
    EXPECT_EQ(ConvertToInt32(2.6f), 3);
    EXPECT_EQ(ConvertToInt32(1e12), kMax);
}

TEST(Numeric, WrappingArithmetic) {
    EXPECT_EQ(WrapAdd(kMax, 1), kMin);
    EXPECT_EQ(WrapSub(kMin, 1), kMax);
    EXPECT_EQ(WrapMul(65536, 65536), 0);
    EXPECT_EQ(WrapMul(kMax, 2), -2);
    EXPECT_EQ(WrapNeg(kMin), kMin);
    static_assert(WrapAdd(1, 2) == 3);
}

TEST(Numeric, DivisionTruncatesAndRemainderFollowsDividend) {
    EXPECT_EQ(IntDiv(-7, 2), -3);
    EXPECT_EQ(IntDiv(7, -2), -3);
    EXPECT_EQ(IntRem(-7, 3), -1);
    EXPECT_EQ(IntRem(7, -3), 1);
    EXPECT_EQ(IntRem(-7, -3), -1);
    // The true quotient, 2^31, does not fit in int32_t, so the expected result wraps to kMin.
    EXPECT_EQ(IntDiv(kMin, -1), kMin);
    EXPECT_EQ(IntRem(kMin, -1), 0);
    EXPECT_FLOAT_EQ(FloatRem(-5.5f, 2.0f), -1.5f);
    EXPECT_FLOAT_EQ(FloatRem(5.5f, -2.0f), 1.5f);
    EXPECT_TRUE(std::isnan(FloatRem(1.0f, 0.0f)));
}

TEST(Numeric, DivisionByZeroIsReportedNotFatal) {
    Log::SetEcho(false);
    Log::Clear();
    EXPECT_EQ(IntDiv(5, 0), 0);
    EXPECT_EQ(IntRem(5, 0), 0);
    EXPECT_EQ(Log::ErrorCount(), 2u);
    EXPECT_TRUE(Log::Contains("Integer division by zero"));
    EXPECT_FALSE(TryDiv(1, 0).has_value());
    EXPECT_FALSE(TryRem(1, 0).has_value());
    EXPECT_EQ(*TryDiv(9, 4), 2);
    // Leave the shared log empty and echoing for later tests.
    Log::Clear();
    Log::SetEcho(true);
}
