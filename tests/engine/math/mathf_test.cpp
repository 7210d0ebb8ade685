/*
 * Fixes the exact results of the scalar math helpers, mostly at the edges: reversed or equal
 * bounds, negative input, ties, signed zero, NaN and values beyond the int range. Most checks
 * compare a single call with a value worked out by hand; only the smoothing test carries state, a
 * velocity that each call reads and updates.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Mathf;

TEST(Mathf, Constants) {
    EXPECT_EQ(Mathf::PI, 3.14159274f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad, 0.0174532924f);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.29578f);
    // The smallest positive denormal, not the gap between 1 and the next float.
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_GT(Mathf::Epsilon, 0.0f);
}

TEST(Mathf, ClampDoesNotSwapBounds) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 10.0f), 5.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 10.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(11.0f, 0.0f, 10.0f), 10.0f);
    // min > max: the min test comes first, everything below min gives min, the rest gives max.
    EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp(15.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(Mathf, LerpFamily) {
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 20), 1.0f);
    // Equal bounds give 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 7), 0.0f);
    // Reversed bounds are allowed: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
}

TEST(Mathf, RepeatPingPongAndAngles) {
    // PingPong(-1, 2) repeats over twice the length: -1 becomes 3, and 2 - |3 - 2| = 1. Half a
    // turn comes out as +180 from either side. LerpAngle does not wrap its result: from 350 to 10
    // the short way is +20, so halfway is 360. MoveTowardsAngle returns the target as given once
    // the step covers the rest, hence 10 and not 370.
    struct Case {
        float got, want;
    } cases[] = {
        {Mathf::Repeat(3, 2.5f), 0.5f},
        {Mathf::Repeat(5, 2.5f), 0.0f},
        {Mathf::Repeat(-1, 5), 4.0f},
        {Mathf::PingPong(3, 2), 1.0f},
        {Mathf::PingPong(5, 2), 1.0f},
        {Mathf::PingPong(-1, 2), 1.0f},
        {Mathf::DeltaAngle(0, 180), 180.0f},
        {Mathf::DeltaAngle(0, -180), 180.0f},
        {Mathf::DeltaAngle(1080, 90), 90.0f},
        {Mathf::DeltaAngle(10, 350), -20.0f},
        {Mathf::LerpAngle(350, 10, 0.5f), 360.0f},
        {Mathf::LerpAngle(10, 350, 0.5f), 0.0f},
        {Mathf::MoveTowards(0, 10, 3), 3.0f},
        {Mathf::MoveTowards(0, 10, -3), -3.0f},
        {Mathf::MoveTowards(9, 10, 3), 10.0f},
        {Mathf::MoveTowards(0, -10, 3), -3.0f},
        {Mathf::MoveTowardsAngle(350, 10, 5), 355.0f},
        {Mathf::MoveTowardsAngle(350, 10, 30), 10.0f},
        {Mathf::SmoothStep(0, 10, 0.25f), 1.5625f},
        {Mathf::SmoothStep(0, 10, 2), 10.0f},
        {Mathf::SmoothStep(10, 0, 0.5f), 5.0f},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FLOAT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    float vel = 0;
    float x = 0;
    float prev = 0;
    // 300 frames are five seconds, many times the smoothing time of 0.3, so the value has settled
    // by the end. Comparing with prev also rules out any step backwards.
    for (int i = 0; i < 300; ++i) {
        x = Mathf::SmoothDamp(x, 10, vel, 0.3f, Mathf::Infinity, 1.0f / 60);
        ASSERT_LE(x, 10.0f);
        ASSERT_GE(x, prev);
        prev = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3);
    // Hand-computed first step: omega = 2/0.3, x = omega/60, e = 0.894969, out = 10 - 11.1111 * e.
    vel = 0;
    float first = Mathf::SmoothDamp(0, 10, vel, 0.3f, Mathf::Infinity, 1.0f / 60);
    EXPECT_NEAR(first, 0.05592f, 1e-4);
    EXPECT_GT(vel, 0.0f);
    // maxSpeed limits the change considered per step.
    vel = 0;
    // The distance considered is capped at maxSpeed * smoothTime = 1, which moves the value by
    // about 0.0005. With the full 1000 it would be about 0.5.
    float limited = Mathf::SmoothDamp(0, 1000, vel, 1.0f, 1.0f, 1.0f / 60);
    EXPECT_LT(limited, 0.01f);
    // A zero frame time leaves the value in place and never divides by zero.
    vel = 5;
    EXPECT_EQ(Mathf::SmoothDamp(3, 3, vel, 0.2f, Mathf::Infinity, 0), 3.0f);
    EXPECT_FALSE(std::isnan(vel));
    // Angle version takes the short way round.
    vel = 0;
    float a = Mathf::SmoothDampAngle(350, 10, vel, 0.1f, Mathf::Infinity, 0.02f);
    EXPECT_GT(a, 350.0f);
}

TEST(Mathf, ApproximatelyAndSign) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // Floats near 1e8 are 8 apart, so these are neighbours. The tolerance grows with the values,
    // and next to zero it is so small that 1e-30 already counts as different.
    EXPECT_TRUE(Mathf::Approximately(1e8f, 1e8f + 8.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Abs(-0.0f), 0.0f);
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows that it was removed.
    EXPECT_FALSE(std::signbit(Mathf::Abs(-0.0f)));
    // The lowest int has no positive counterpart and comes back unchanged.
    EXPECT_EQ(Mathf::Abs(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
}

TEST(Mathf, MinMaxLists) {
    // An empty list gives 0 and is not an error.
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
    EXPECT_EQ(Mathf::Min(2.0f, 1.0f), 1.0f);
    // Mixed integer and float arguments take the float overloads; pure integers stay integers.
    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Mathf::Clamp(2.5, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Max(0, 0.25f), 0.25f);
    EXPECT_EQ(Mathf::Min(1.5, 2), 1.5f);
    EXPECT_EQ(Mathf::Abs(-2.5), 2.5f);
    // Checked at compile time: an int call that slipped into the float overload would lose
    // precision for large values.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Max(1, 2)), int>);
}

TEST(Mathf, RoundingTiesToEven) {
    // 0.49999997 is the largest float below one half. Adding 0.5 and taking the floor would give
    // 1, because the sum rounds up to 1.0.
    struct Case {
        float in;
        float round;
        int floorI, ceilI;
    } cases[] = {
        {2.5f, 2, 2, 3},       {3.5f, 4, 3, 4},         {-2.5f, -2, -3, -2},     {10.5f, 10, 10, 11},
        {11.5f, 12, 11, 12},   {-10.5f, -10, -11, -10}, {-11.5f, -12, -12, -11}, {0.49999997f, 0, 0, 1},
        {-0.4f, -0.0f, -1, 0}, {7.0f, 7, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.round)) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floorI) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceilI) << c.in;
    }
    // Values outside the int range stop at its limits and NaN gives 0; a plain cast would be
    // undefined for all three.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::RoundHalfEven(0.49999999999999994), 0.0);
    // This is 2^52 + 1, where doubles have no fraction left. Adding 0.5 would round to the next
    // even number, so whole values must pass through untouched.
    EXPECT_EQ(Mathf::RoundHalfEven(4503599627370497.0), 4503599627370497.0);
}

TEST(Mathf, PowersAndTrig) {
    EXPECT_FLOAT_EQ(Mathf::Sqrt(2), 1.41421356f);
    EXPECT_EQ(Mathf::Pow(2, 10), 1024.0f);
    EXPECT_FLOAT_EQ(Mathf::Sin(Mathf::PI / 2), 1.0f);
    // The float PI is not exactly pi, so the cosine is about -4e-8 and not 0.
    EXPECT_NEAR(Mathf::Cos(Mathf::PI / 2), 0.0f, 1e-7);
    EXPECT_FLOAT_EQ(Mathf::Atan2(1, 1) * Mathf::Rad2Deg, 45.0f);
    EXPECT_FLOAT_EQ(Mathf::Log(8, 2), 3.0f);
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    // Zero needs its own test, since the usual bit check x & (x - 1) would accept it.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
}
