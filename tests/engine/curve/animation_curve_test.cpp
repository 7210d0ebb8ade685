/*
 * Checks how a keyframe curve turns a time into a value, and how its key list behaves when edited.
 * Evaluation is followed from plain Hermite segments through wrapping outside the keys, stepped
 * segments and weighted Bezier ones, down to curves with one key or none. Expected values come
 * from a separate Hermite formula, hand calculation or a second curve that should agree. Key edits
 * are checked through the index they return, which depends on the keys staying in time order.
 */
#include "engine/curve/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {
// Serves both as a time to evaluate at and as the tangent that marks a stepped segment.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The Hermite basis written out independently of the curve code.
float Hermite(float v0, float m0, float v1, float m1, float dt, float u) {
    // u runs from 0 to 1 over the segment, while tangents are slopes per unit of time, hence the
    // factor dt below. At u = 0.5 the four weights are 0.5, 0.125, 0.5 and -0.125.
    const float h00 = 2 * u * u * u - 3 * u * u + 1, h10 = u * u * u - 2 * u * u + u;
    const float h01 = -2 * u * u * u + 3 * u * u, h11 = u * u * u - u * u;
    return h00 * v0 + h10 * dt * m0 + h01 * v1 + h11 * dt * m1;
}
} // namespace

TEST(AnimationCurve, HermiteSegmentsAgainstHandValues) {
    // Keyframe takes time, value, in tangent, out tangent. A segment uses the left key's out and
    // the right key's in: 2 and -1 for the first, 0.5 and 0 for the second.
    AnimationCurve c({Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0.5f), Keyframe(3, 4, 0, 0)});
    EXPECT_EQ(c.length(), 3);
    // Hand value: u = 0.5 on [0, 2]: 0.5*0 + 0.125*2*2 + 0.5*1 + (-0.125)*2*(-1) = 1.25.
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.25f);
    for (float t : {0.0f, 0.3f, 1.7f, 2.0f})
        EXPECT_NEAR(c.Evaluate(t), Hermite(0, 2, 1, -1, 2, t / 2), 1e-6) << t;
    for (float t : {2.0f, 2.25f, 2.9f, 3.0f})
        EXPECT_NEAR(c.Evaluate(t), Hermite(1, 0.5f, 4, 0, 1, t - 2), 1e-6) << t;
    // Exact at the keys, without tolerance.
    EXPECT_EQ(c.Evaluate(2.0f), 1.0f);
    EXPECT_EQ(c.Evaluate(3.0f), 4.0f);
}

TEST(AnimationCurve, EndsClampByDefault) {
    AnimationCurve c({Keyframe(1, 5, 0, 3), Keyframe(2, 7, 3, 0)});
    EXPECT_EQ(c.Evaluate(-10), 5.0f);
    EXPECT_EQ(c.Evaluate(100), 7.0f);
    EXPECT_EQ(c.Evaluate(kInf), 7.0f);
    EXPECT_EQ(c.Evaluate(-kInf), 5.0f);
    // NaN compares false with everything, so it needs a defined result: the first key's value.
    EXPECT_EQ(c.Evaluate(std::nanf("")), 5.0f);
    for (WrapMode m : {WrapMode::Default, WrapMode::Once, WrapMode::ClampForever}) {
        c.preWrapMode = c.postWrapMode = m;
        EXPECT_EQ(c.Evaluate(3), 7.0f);
        EXPECT_EQ(c.Evaluate(0), 5.0f);
    }
}

TEST(AnimationCurve, LoopAndPingPongWrap) {
    // Keys at 1 and 3 make a period of 2 and a slope of 5, so inside is 2.5.
    AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 10);
    c.postWrapMode = WrapMode::Loop;
    c.preWrapMode = WrapMode::PingPong;
    const float inside = c.Evaluate(1.5f);
    EXPECT_NEAR(c.Evaluate(3.5f), inside, 1e-5); // one period later
    EXPECT_NEAR(c.Evaluate(7.5f), inside, 1e-5); // three periods later
    EXPECT_NEAR(c.Evaluate(0.5f), inside, 1e-5); // reflected about the first key
    // -1.5 lies 2.5 before the first key: 2 of it reach the far end, the other 0.5 comes back from
    // 3 to 2.5.
    EXPECT_NEAR(c.Evaluate(-1.5f), c.Evaluate(2.5f), 1e-5);
    c.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(3.5f), c.Evaluate(2.5f), 1e-5);
    // A full there-and-back is 4, so 5.5 falls on 1.5.
    EXPECT_NEAR(c.Evaluate(5.5f), c.Evaluate(1.5f), 1e-5);
    c.preWrapMode = WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(0.5f), c.Evaluate(2.5f), 1e-5);
    // Neighbouring floats are far more than a period apart here, so no exact phase is expected,
    // only a finite value.
    EXPECT_TRUE(std::isfinite(c.Evaluate(1e30f)));
}

TEST(AnimationCurve, SteppedWhenATangentIsInfinite) {
    // One infinite tangent on either side of a segment is enough, and its sign does not matter:
    // the left value holds until exactly the next key's time.
    AnimationCurve c({Keyframe(0, 1, 0, kInf), Keyframe(1, 2, 0, 0), Keyframe(2, 3, -kInf, 0)});
    EXPECT_EQ(c.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(c.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(1.5f), 2.0f);
    EXPECT_EQ(c.Evaluate(2.0f), 3.0f);
}

TEST(AnimationCurve, WeightedThirdsEqualHermite) {
    // The last two arguments are the in and out weights. At 1/3 the Bezier's time runs evenly,
    // which makes it the same cubic as Hermite.
    Keyframe a(0, 1, 0, 3, 1.0f / 3, 1.0f / 3), b(2, -1, 0.5f, 0, 1.0f / 3, 1.0f / 3);
    AnimationCurve weighted({a, b});
    AnimationCurve plain({Keyframe(0, 1, 0, 3), Keyframe(2, -1, 0.5f, 0)});
    for (float t = 0; t <= 2.0f; t += 0.125f)
        EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-5) << t;
    // Only one side weighted: the other side counts as 1/3.
    Keyframe outOnly(0, 1, 0, 3);
    outOnly.weightedMode = WeightedMode::Out;
    outOnly.outWeight = 1.0f / 3;
    AnimationCurve half({outOnly, Keyframe(2, -1, 0.5f, 0)});
    EXPECT_NEAR(half.Evaluate(0.7f), plain.Evaluate(0.7f), 1e-5);
}

TEST(AnimationCurve, WeightsChangeTheShape) {
    // Flat tangents, heavy weights: a sharper ease than Hermite, still symmetric and monotonic.
    AnimationCurve heavy({Keyframe(0, 0, 0, 0, 0, 1), Keyframe(1, 1, 0, 0, 1, 0)});
    AnimationCurve plain = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(heavy.Evaluate(0.5f), 0.5f, 1e-5);
    EXPECT_LT(heavy.Evaluate(0.25f), plain.Evaluate(0.25f));
    EXPECT_GT(heavy.Evaluate(0.75f), plain.Evaluate(0.75f));
    float prev = -1;
    for (float t = 0; t <= 1.0f; t += 1.0f / 64) {
        const float v = heavy.Evaluate(t);
        EXPECT_GE(v, prev);
        prev = v;
    }
    // A Bezier with weights 0.5 and tangent 1 on a unit segment checked by hand at the curve's midpoint:
    // P = (0,0), (0.5,0.5), (0.5,0.5), (1,1) is the straight line v = t.
    AnimationCurve line({Keyframe(0, 0, 0, 1, 0, 0.5f), Keyframe(1, 1, 1, 0, 0.5f, 0)});
    for (float t : {0.1f, 0.5f, 0.9f})
        EXPECT_NEAR(line.Evaluate(t), t, 1e-5);
    // Out-of-range weights are clamped rather than folding the time axis back.
    AnimationCurve wild({Keyframe(0, 0, 0, 5, 0, 7), Keyframe(1, 1, -5, 0, -3, 0)});
    EXPECT_TRUE(std::isfinite(wild.Evaluate(0.5f)));
}

TEST(AnimationCurve, DegenerateCurves) {
    AnimationCurve empty;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.Evaluate(3), 0.0f);
    AnimationCurve one({Keyframe(2, 9)});
    for (float t : {-5.0f, 2.0f, 100.0f})
        EXPECT_EQ(one.Evaluate(t), 9.0f);
    // First and last key coincide, so the loop has period 0 and must not be used as a divisor.
    one.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(one.Evaluate(100.0f), 9.0f);
}

TEST(AnimationCurve, KeysStaySortedAndAddKeyRejectsDuplicates) {
    AnimationCurve c({Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)});
    EXPECT_EQ(c[0].time, 0.0f);
    EXPECT_EQ(c[2].time, 2.0f);
    // AddKey returns the new key's index, or -1 when that time is taken, leaving the curve as it
    // was.
    EXPECT_EQ(c.AddKey(1, 99), -1);
    EXPECT_EQ(c.AddKey(Keyframe(2, 5)), -1);
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    // Auto tangents: the slope between the neighbours (0,0) and (1,10).
    EXPECT_FLOAT_EQ(c[1].inTangent, 10.0f);
    EXPECT_FLOAT_EQ(c[1].outTangent, 10.0f);
    EXPECT_EQ(c.AddKey(3, 20), 4);
    EXPECT_FLOAT_EQ(c[4].inTangent, 0.0f); // flat towards its only neighbour (2, 20)
    // The slope to its only neighbour (0,0) is (0 - 10) / (0 - -1) = -10.
    EXPECT_EQ(c.AddKey(-1, 10), 0);
    EXPECT_FLOAT_EQ(c[0].outTangent, -10.0f);
    // The index returned is the one after sorting: moved to time 5, the first of six keys becomes
    // the last.
    EXPECT_EQ(c.MoveKey(0, Keyframe(5, 1)), 5);
    // Time 1 is already taken; this refusal and the bad index below both keep all six keys.
    EXPECT_EQ(c.MoveKey(0, Keyframe(1, 1)), -1);
    EXPECT_EQ(c.MoveKey(17, Keyframe(9, 1)), -1);
    EXPECT_EQ(c.length(), 6);
    // An index out of range is ignored, so only the next call shortens the curve.
    c.RemoveKey(99);
    c.RemoveKey(0);
    EXPECT_EQ(c.length(), 5);
}

TEST(AnimationCurve, Helpers) {
    AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 4);
    ASSERT_EQ(lin.length(), 2);
    // Only the tangents facing the segment carry the slope 4 / 2 = 2; the outer ones stay 0.
    EXPECT_EQ(lin[0].inTangent, 0.0f);
    EXPECT_EQ(lin[0].outTangent, 2.0f);
    EXPECT_EQ(lin[1].inTangent, 2.0f);
    EXPECT_EQ(lin[1].outTangent, 0.0f);
    EXPECT_NEAR(lin.Evaluate(0.5f), 1.0f, 1e-6);
    EXPECT_NEAR(lin.Evaluate(1.5f), 3.0f, 1e-6);
    // Given backwards, still a straight line.
    EXPECT_NEAR(AnimationCurve::Linear(2, 4, 0, 0).Evaluate(0.5f), 1.0f, 1e-6);
    EXPECT_EQ(AnimationCurve::Constant(0, 5, 3).Evaluate(2.5f), 3.0f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 10);
    EXPECT_NEAR(ease.Evaluate(0.5f), 5.0f, 1e-5);
    // 10 * (3 * 0.25^2 - 2 * 0.25^3) = 1.5625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 1.5625f, 1e-5);
    // Equal times leave a single key, which holds the first value given.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 3).length(), 1);
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 2, 1, 3).Evaluate(7), 2.0f);
}
