/*
 * Checks the bounds of random ranges and the repeatability of the generator. The generator is
 * static state shared by the tests, so each one seeds it first and does not depend on what ran
 * before. Range tests draw many values and test every draw against its limits.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using engine::Random;

TEST(Random, IntRangeExcludesUpperBound) {
    Random::InitState(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    // With 2000 draws the chance of missing one of ten values is negligible, so the count shows
    // that the whole range can be reached.
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(Random, IntRangeSwappedIsMaxExclusiveMinInclusive) {
    Random::InitState(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The first argument stays the included one when the bounds are swapped, so the results
        // run from 1 to 10.
        int v = Random::Range(10, 0);
        ASSERT_GT(v, 0);
        ASSERT_LE(v, 10);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST(Random, IntRangeAtTheLimitsDoesNotOverflow) {
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        // The width of this range is 2^32 - 1, too large for a signed 32-bit subtraction.
        int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
        int w = Random::Range(INT32_MAX, INT32_MIN);
        ASSERT_GT(w, INT32_MIN);
    }
}

TEST(Random, FloatRangeIsInclusiveAndSwaps) {
    Random::InitState(42);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(0.1f, 0.7f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.7f);
        float s = Random::Range(5.0f, -5.0f);
        ASSERT_GE(s, -5.0f);
        ASSERT_LE(s, 5.0f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    // Extreme bounds stay finite.
    float big = Random::Range(-3e38f, 3e38f);
    // The width, 6e38, is above the largest float, about 3.4e38, so computing max - min directly
    // would give infinity.
    EXPECT_TRUE(std::isfinite(big));
}

TEST(Random, SameSeedSameSequenceAndStateRestores) {
    Random::InitState(2024);
    std::vector<uint32_t> first;
    for (int i = 0; i < 16; ++i)
        first.push_back(Random::NextUInt());
    Random::InitState(2024);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Random::NextUInt(), first[i]);
    Random::InitState(2025);
    EXPECT_NE(Random::NextUInt(), first[0]);

    Random::InitState(0);
    // GetState must copy the state; the next draw advances the generator, and restoring the copy
    // has to replay that draw.
    Random::State saved = Random::GetState();
    float a = Random::value();
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), a);
}
