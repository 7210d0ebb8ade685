/*
 * Checks rotation conventions, construction, comparison and interpolation of quaternions. Expected
 * values are given in degrees or as rotated axis vectors, and go through two helpers: one compares
 * vectors axis by axis, the other compares rotations by the angle between them. That second helper
 * matters because q and -q turn vectors alike, while operator== tells them apart. Tests use exact
 * equality where a fallback such as the identity is required.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

using engine::Quaternion;
using engine::Vector3;

namespace {
// The tolerance is absolute and applies to each axis separately. EXPECT rather than ASSERT lets
// one failure still report the other axes.
void ExpectVec(const Vector3& got, const Vector3& want, float tol, const char* what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}
// Same rotation, either sign.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, const char* what) {
    // Angle works in degrees and reads 0 for q against -q, so the limit is a twentieth of a degree
    // and the sign does not matter.
    EXPECT_LT(Quaternion::Angle(a, b), 0.05f)
        << what << " got (" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ")";
}
} // namespace

TEST(Quaternion, EulerReadBackIsCanonical) {
    struct Case {
        // Degrees put in and degrees expected back. A pitch beyond 90 folds: 100 reads as 80 with
        // yaw and roll turned by 180. At a pitch of 90 yaw and roll turn about the same line, so
        // roll reads 0 and yaw takes the rest: yaw 0 with roll 45 becomes 0 - 45 = 315, while at
        // -90 it becomes 0 + 45 = 45.
        Vector3 set, read;
    } cases[] = {
        {{30, 45, 60}, {30, 45, 60}}, {{-30, 0, 0}, {330, 0, 0}}, {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}}, {{0, -90, 0}, {0, 270, 0}}, {{90, 0, 45}, {90, 315, 0}},
        {{-90, 0, 45}, {270, 45, 0}}, {{0, 360, 0}, {0, 0, 0}},   {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Vector3 got = Quaternion::Euler(c.set).eulerAngles();
        // 0 and 360 are the same reading; fold before comparing.
        for (int i = 0; i < 3; ++i)
            if (got[i] > 359.99f) got[i] -= 360;
        ExpectVec(got, c.read, 2e-3f, "read back");
        // The triple read back rebuilds the same rotation.
        ExpectSameRotation(Quaternion::Euler(got), Quaternion::Euler(c.set), "rebuild");
    }
}

TEST(Quaternion, EulerComponentsAndWrapSign) {
    Quaternion q = Quaternion::Euler(0, 360, 0);
    // The components use the half angle, so a full turn gives w = cos(180) = -1. That is the same
    // rotation as the identity, yet operator== rejects it and Angle reads 0.
    EXPECT_NEAR(q.w, -1.0f, 1e-6);
    EXPECT_FALSE(q == Quaternion::identity());
    EXPECT_EQ(Quaternion::Angle(q, Quaternion::identity()), 0.0f);
    // Tiny negative readings stay as they are.
    EXPECT_NEAR(Quaternion::Euler(0, -0.001f, 0).eulerAngles().y, -0.001f, 1e-5);
    Quaternion e = Quaternion::Euler(30, 45, 60);
    // The rightmost factor acts first, so Euler angles mean roll about forward, then pitch about
    // right, then yaw about up.
    Quaternion composed = Quaternion::AngleAxis(45, Vector3::up()) *
                          Quaternion::AngleAxis(30, Vector3::right()) *
                          Quaternion::AngleAxis(60, Vector3::forward());
    EXPECT_NEAR(e.x, composed.x, 1e-6);
    EXPECT_NEAR(e.y, composed.y, 1e-6);
    EXPECT_NEAR(e.z, composed.z, 1e-6);
    EXPECT_NEAR(e.w, composed.w, 1e-6);
}

TEST(Quaternion, RotationDirectionsAndProductOrder) {
    // These three fix the sign of a positive angle: yaw takes +z to +x, pitch takes +z to -y, roll
    // takes +x to +y.
    ExpectVec(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0}, 1e-6f, "yaw");
    ExpectVec(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0}, 1e-6f, "pitch");
    ExpectVec(Quaternion::Euler(0, 0, 90) * Vector3::right(), {0, 1, 0}, 1e-6f, "roll");
    // Pitch acts first and takes forward to (0, -0.5, 0.866); yaw then swings the z part onto x.
    // In the reverse order yaw puts forward on +x, which is the pitch axis, so the pitch leaves it
    // there.
    ExpectVec((Quaternion::Euler(0, 90, 0) * Quaternion::Euler(30, 0, 0)) * Vector3::forward(),
              {0.8660254f, -0.5f, 0}, 1e-5f, "product order");
    // The product is not commutative.
    ExpectVec((Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 90, 0)) * Vector3::forward(), {1, 0, 0},
              1e-5f, "reverse order");
    Quaternion q = Quaternion::Euler(20, 70, -40);
    ExpectVec(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}, 1e-5f, "inverse");
    // A non-unit quaternion scales as it rotates.
    Quaternion twice{0, 2, 0, 0};
    // With y = 2 the rotated x is 1 - 2 * (2 * 2) = -7, so the product must not normalise its
    // operand.
    EXPECT_NEAR((twice * Vector3::right()).x, -7.0f, 1e-6);
}

TEST(Quaternion, LookRotationRules) {
    ExpectSameRotation(Quaternion::LookRotation({1, 0, 0}), Quaternion::Euler(0, 90, 0), "look right");
    // Yaw is 45 because x equals z. Looking upwards is a negative pitch, -asin(1 / sqrt(3)) =
    // -35.2644, which reads back as 324.7356.
    ExpectVec(Quaternion::LookRotation({1, 1, 1}).eulerAngles(), {324.7356f, 45, 0}, 1e-3f, "look diagonal");
    ExpectSameRotation(Quaternion::LookRotation({0, 0, 5}), Quaternion::identity(), "forward unnormalised");
    ExpectSameRotation(Quaternion::LookRotation({0, 0, -1}), Quaternion::Euler(0, 180, 0), "look back");
    // A zero direction has nothing to look at, and must give the exact identity rather than NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Up parallel to forward, or zero: the FromTo rule.
    for (Vector3 up : {Vector3(0, 1, 0), Vector3(0, 0, 0), Vector3(0, -3, 0)}) {
        Quaternion q = Quaternion::LookRotation({0, 2, 0}, up);
        ExpectSameRotation(q, Quaternion::FromToRotation({0, 0, 1}, {0, 1, 0}), "parallel up");
        ExpectVec(q * Vector3::forward(), {0, 1, 0}, 1e-5f, "parallel up forward");
    }
    // A custom up that is not perpendicular: forward is exact, up is only as close as it can be.
    Quaternion q = Quaternion::LookRotation({0, 0, 1}, {1, 1, 0});
    ExpectVec(q * Vector3::forward(), {0, 0, 1}, 1e-5f, "custom up forward");
    ExpectVec(q * Vector3::up(), {0.7071068f, 0.7071068f, 0}, 1e-5f, "custom up");
    // Rolled and pitched frames are orthonormal and right-handed in the engine's sense.
    Quaternion r = Quaternion::LookRotation({0.3f, -0.5f, 0.8f}, {0.2f, 1, 0});
    Vector3 f = r * Vector3::forward(), u = r * Vector3::up(), x = r * Vector3::right();
    // The frame keeps its handedness only if this cross product gives +right; a mirrored frame
    // would give the opposite sign.
    ExpectVec(Vector3::Cross(u, f), x, 1e-5f, "cross(up, forward) = right");
    ExpectVec(f, Vector3(0.3f, -0.5f, 0.8f).normalized(), 1e-5f, "forward kept");
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        // Three of the pairs are exact opposites, along z, x and y. Their cross product is zero
        // and gives no axis, so some perpendicular axis has to be chosen for the half turn. The
        // remaining pairs cover perpendicular, general and parallel directions, some of them not
        // of unit length.
        Vector3 from, to;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {0, 0, -1}},    {{1, 0, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, -2, 0}}, {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 0, 1}, {0, 0, 4}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5);
        // A rotation keeps length, so both sides are normalised before comparing; the (0, 0, 4)
        // target would otherwise differ by its length.
        ExpectVec(q * c.from.normalized(), c.to.normalized(), 1e-5f, "from onto to");
    }
    // The shortest arc: 90 degrees between perpendicular directions, 180 between opposite ones.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1})),
                90, 1e-3);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0})),
                180, 1e-3);
    EXPECT_EQ(Quaternion::FromToRotation({0, 0, 0}, {1, 0, 0}), Quaternion::identity());
}

TEST(Quaternion, EqualityAndAngle) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion neg{-q.x, -q.y, -q.z, -q.w};
    EXPECT_TRUE(q == q);
    EXPECT_FALSE(q == neg);
    EXPECT_EQ(Quaternion::Angle(q, neg), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3);
    // The angle is the shorter way round: 270 one way is 90 the other, and the 190 between 10 and
    // 200 on the next line reads as 170.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90, 1e-3);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 200, 0)), 170, 1e-3);
    // Nearly equal rotations read exactly 0.
    EXPECT_EQ(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0.01f, 0)), 0.0f);
    // Half of 0.01 degrees has a cosine that rounds to 1 in float, so operator== must accept this
    // small turn even though y is not zero.
    EXPECT_TRUE(Quaternion::identity() == Quaternion::Euler(0, 0.01f, 0));
    // A default-constructed quaternion is not the identity. Code that wants no rotation must ask
    // for identity(), or pass the default through Normalize, which returns the identity for it.
    EXPECT_FALSE(Quaternion() == Quaternion::identity());
}

TEST(Quaternion, InterpolationAndRotateTowards) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), "slerp half");
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b, "slerp clamps");
    // Twice the 90 degree turn is 180; the clamped form above stops at b instead.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0),
                       "slerp extrapolates");
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), "lerp half");
    // Shorter arc even when b is given with the other sign.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // The dot product of a and negB is negative, so blending them as given would go the long way,
    // through 270 degrees. One side has to be negated first to reach 45.
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0), "slerp short arc");
    ExpectSameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0), "lerp short arc");
    // The third argument is the largest step in degrees. A step of 200 exceeds the 90 available
    // and stops at b, while a negative step turns away from b.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0), "rotate towards");
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 200), b, "rotate towards arrives");
    ExpectSameRotation(Quaternion::RotateTowards(a, b, -30), Quaternion::Euler(0, -30, 0), "rotate away");
    EXPECT_EQ(Quaternion::Normalize(Quaternion()), Quaternion::identity());
    Quaternion n = Quaternion::Normalize({0, 0, 0, 3});
    EXPECT_EQ(n.w, 1.0f);
    ExpectSameRotation(Quaternion::AngleAxis(90, {0, 5, 0}), b, "axis length ignored");
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
    float angle = 0;
    Vector3 axis;
    // The axis returns at unit length and keeps its direction, so the angle stays +70 and is not
    // folded into a turn about +z.
    Quaternion::AngleAxis(70, {0, 0, -2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70, 1e-4);
    ExpectVec(axis, {0, 0, -1}, 1e-5f, "axis back");
    // No turn means no axis of its own, so the result falls back to angle 0 about right.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(axis.Equals(Vector3::right()));
}
