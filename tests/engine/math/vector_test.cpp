/*
 * Checks the vector operations with small hand-computed cases. Equals is used where the result
 * must be exact, and a tolerance or the approximate operator== where rounding may enter. Many
 * cases cover degenerate input such as zero vectors, negative steps and factors past 1, and the
 * last test holds Vector2 to the same rules.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;

TEST(Vector3, CrossIsThePlainFormulaInALeftHandedFrame) {
    EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()).Equals(Vector3::forward()));
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::forward()).Equals(Vector3::right()));
    // Worked out: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    EXPECT_TRUE(Vector3::Cross({1, 2, 3}, {4, 5, 6}).Equals({-3, 6, -3}));
}

TEST(Vector3, NormalizeAndEquality) {
    // Lengths up to and including 1e-5 count as zero, so normalising gives the zero vector instead
    // of blowing up noise. A length of 2e-5 is already enough for a unit result.
    EXPECT_TRUE(Vector3(0, 0, 1e-6f).normalized().Equals(Vector3::zero()));
    EXPECT_TRUE(Vector3(0, 0, 1e-5f).normalized().Equals(Vector3::zero()));
    EXPECT_NEAR(Vector3(0, 0, 2e-5f).normalized().z, 1.0f, 1e-6);
    EXPECT_NEAR(Vector3(3, 4, 0).magnitude(), 5.0f, 1e-6);
    // == is approximate (squared distance below 1e-10), Equals is exact.
    Vector3 a{1, 2, 3}, b{1, 2, 3.000005f};
    // The difference of 5e-6 squares to 2.5e-11, under the limit; the 1e-4 below squares to 1e-8,
    // over it.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(b));
    EXPECT_FALSE(a == Vector3(1, 2, 3.0001f));
}

TEST(Vector3, MoveTowardsLerpAndClamp) {
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3).Equals({3, 0, 0}));
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3).Equals({1, 0, 0}));
    // A negative step moves away from the target. When both points coincide, as on the next line,
    // there is no direction to move in and the point stays.
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -3).Equals({-3, 0, 0}));
    EXPECT_TRUE(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, -3).Equals({1, 1, 1}));
    EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f).Equals({10, 0, 0}));
    EXPECT_TRUE(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f).Equals({15, 0, 0}));
    EXPECT_TRUE(Vector3::ClampMagnitude({3, 4, 0}, 10).Equals({3, 4, 0}));
    EXPECT_NEAR(Vector3::ClampMagnitude({3, 4, 0}, 2.5f).x, 1.5f, 1e-6);
}

TEST(Vector3, AnglesProjectionsAndReflection) {
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90, 1e-4);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-2, 0, 0}), 180, 1e-4);
    EXPECT_EQ(Vector3::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
    EXPECT_EQ(Vector3::Angle({1, 1, 0}, {1, 1, 0}), 0.0f);
    // The sign follows the axis against cross(from, to). Here the cross is (0, 1, 0), along the
    // axis, so the angle is positive; swapping the two directions flips it.
    EXPECT_NEAR(Vector3::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-4);
    EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-4);
    // Axis perpendicular to the turn: sign(0) = +1.
    EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 0, 1}, {1, 0, 0}), 90, 1e-4);
    EXPECT_TRUE(Vector3::Project({2, 3, 4}, {0, 0, 0}).Equals(Vector3::zero()));
    EXPECT_TRUE(Vector3::Project({2, 3, 4}, {0, 5, 0}).Equals({0, 3, 0}));
    // A zero normal defines no plane, so nothing is removed; projecting onto a zero vector, above,
    // gives zero.
    EXPECT_TRUE(Vector3::ProjectOnPlane({2, 3, 4}, {0, 0, 0}).Equals({2, 3, 4}));
    EXPECT_TRUE(Vector3::ProjectOnPlane({2, 3, 4}, {0, 2, 0}).Equals({2, 0, 4}));
    EXPECT_TRUE(Vector3::Reflect({1, -1, 0}, {0, 1, 0}).Equals({1, 1, 0}));
    EXPECT_EQ(Vector3::Distance({1, 0, 0}, {4, 4, 0}), 5.0f);
}

TEST(Vector3, SmoothDampSettlesWithoutOvershoot) {
    Vector3 pos{0, 0, 0}, vel{0, 0, 0}, target{10, -5, 2};
    for (int i = 0; i < 400; ++i) {
        // vel carries the motion from one call to the next, so the loop must pass the same
        // variable and a new move must start by resetting it.
        pos = Vector3::SmoothDamp(pos, target, vel, 0.25f, INFINITY, 1.0f / 60);
        ASSERT_LE(pos.x, 10.0f);
        ASSERT_GE(pos.y, -5.0f);
    }
    EXPECT_TRUE(Vector3::Distance(pos, target) < 1e-3f);
    // The first step matches the scalar form on each axis of a one-axis move.
    vel = Vector3::zero();
    Vector3 step = Vector3::SmoothDamp({0, 0, 0}, {10, 0, 0}, vel, 0.3f, INFINITY, 1.0f / 60);
    EXPECT_NEAR(step.x, 0.05592f, 1e-4);
    // maxSpeed caps the distance considered.
    vel = Vector3::zero();
    step = Vector3::SmoothDamp({0, 0, 0}, {1000, 0, 0}, vel, 1.0f, 1.0f, 1.0f / 60);
    // With a smooth time and maxSpeed of 1, the 1000 units are treated as about 1, which keeps the
    // first step tiny.
    EXPECT_LT(step.x, 0.01f);
}

TEST(Vector2, BasicsMatchVector3Rules) {
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 10}, 4).Equals({0, 4}));
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, -1}), 90, 1e-4);
    EXPECT_TRUE(Vector2::ClampMagnitude({6, 8}, 5) == Vector2(3, 4));
    EXPECT_TRUE(Vector2(1e-6f, 0).normalized() == Vector2::zero());
    // The conversion from Vector2 is implicit and sets z to 0.
    Vector3 v = Vector2(1, 2);
    EXPECT_TRUE(v.Equals({1, 2, 0}));
    EXPECT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, 3).x, 2.0f);
}
