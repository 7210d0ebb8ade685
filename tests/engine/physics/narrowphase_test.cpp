/*
 * Feeds pairs of hand-placed shapes straight to Penetration, with no world or bodies involved. The
 * builders fill a WorldShape as the collision code reads it, in world space, and the tests compare
 * the resulting contact with depths worked out by hand. One test covers overlapping pairs, the
 * other pairs that must be rejected.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/Narrowphase.h"

using namespace engine;

namespace {
// Takes half extents, so {2, 0.5, 2} is a box 4 x 1 x 4. The rotated unit axes carry the
// orientation.
WorldShape Box(const Vector3& c, const Vector3& half, const Quaternion& r = Quaternion::identity()) {
    WorldShape s;
    s.type = ColliderShape::Box;
    s.center = c;
    s.half = half;
    s.axis[0] = r * Vector3::right();
    s.axis[1] = r * Vector3::up();
    s.axis[2] = r * Vector3::forward();
    return s;
}
WorldShape Sphere(const Vector3& c, float r) {
    WorldShape s;
    s.type = ColliderShape::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}
// The two points are the ends of the core segment, not the tips: the full length is their distance
// plus 2r.
WorldShape Capsule(const Vector3& a, const Vector3& b, float r) {
    WorldShape s;
    s.type = ColliderShape::Capsule;
    s.p0 = a;
    s.p1 = b;
    s.center = (a + b) * 0.5f;
    s.radius = r;
    return s;
}
} // namespace

TEST(Narrowphase, DepthAndNormalPushTheFirstShapeOut) {
    struct Case {
        const char* name;
        WorldShape a, b;
        float depth;
        // Points from b towards a, the way a must move to get clear; swapping the shapes flips it.
        Vector3 normal;
    };
    // Worked depths: a sphere centre at x = 1.8 is 0.2 from the face at 2, plus radius 0.5 gives
    // 0.7. The box turned 45 degrees reaches 0.7071 below its centre at 0.6.
    const Case cases[] = {
        {"sphere-sphere", Sphere({0, 1.5f, 0}, 1), Sphere({0, 0, 0}, 1), 0.5f, {0, 1, 0}},
        {"sphere on box", Sphere({0, 0.4f, 0}, 0.5f), Box({0, -0.5f, 0}, {2, 0.5f, 2}), 0.1f, {0, 1, 0}},
        {"sphere centre inside box", Sphere({1.8f, 0, 0}, 0.5f), Box({0, 0, 0}, {2, 1, 2}), 0.7f, {1, 0, 0}},
        {"box on box",
         Box({0, 0.4f, 0}, {0.5f, 0.5f, 0.5f}),
         Box({0, -0.5f, 0}, {5, 0.5f, 5}),
         0.1f,
         {0, 1, 0}},
        {"box under box",
         Box({0, -0.4f, 0}, {0.5f, 0.5f, 0.5f}),
         Box({0, 0.5f, 0}, {5, 0.5f, 5}),
         0.1f,
         {0, -1, 0}},
        {"rotated box corner",
         Box({0, 0.6f, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 0, 45)),
         Box({0, -0.5f, 0}, {5, 0.5f, 5}),
         0.70710678f - 0.6f,
         {0, 1, 0}},
        {"capsule standing on box",
         Capsule({0, 0.2f, 0}, {0, 1, 0}, 0.25f),
         Box({0, -0.5f, 0}, {2, 0.5f, 2}),
         0.05f,
         {0, 1, 0}},
        {"capsule lying on box",
         Capsule({-1, 0.2f, 0}, {1, 0.2f, 0}, 0.25f),
         Box({0, -0.5f, 0}, {2, 0.5f, 2}),
         0.05f,
         {0, 1, 0}},
        {"capsule core inside box",
         Capsule({0, -0.1f, 0}, {0, 1, 0}, 0.25f),
         Box({0, -0.5f, 0}, {2, 0.5f, 2}),
         0.35f,
         {0, 1, 0}},
        {"box on capsule",
         Box({0, 0.7f, 0}, {0.5f, 0.5f, 0.5f}),
         Capsule({-1, 0, 0}, {1, 0, 0}, 0.25f),
         0.05f,
         {0, 1, 0}},
        {"capsule-capsule crossed",
         Capsule({0, 0.4f, -1}, {0, 0.4f, 1}, 0.25f),
         Capsule({-1, 0, 0}, {1, 0, 0}, 0.25f),
         0.1f,
         {0, 1, 0}},
        {"sphere-capsule end",
         Sphere({0, 1.6f, 0}, 0.5f),
         Capsule({0, 0, 0}, {0, 1, 0}, 0.25f),
         0.15f,
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Contact k;
        ASSERT_TRUE(Penetration(c.a, c.b, k)) << c.name;
        EXPECT_NEAR(k.depth, c.depth, 1e-4f) << c.name;
        EXPECT_NEAR(k.normal.x, c.normal.x, 1e-4f) << c.name;
        EXPECT_NEAR(k.normal.y, c.normal.y, 1e-4f) << c.name;
        EXPECT_NEAR(k.normal.z, c.normal.z, 1e-4f) << c.name;
    }
}

TEST(Narrowphase, SeparatedAndTouchingShapesDoNotOverlap) {
    Contact k;
    // Centres 2 apart with radii summing to 2: exact contact counts as no overlap.
    EXPECT_FALSE(Penetration(Sphere({0, 2, 0}, 1), Sphere({0, 0, 0}, 1), k));
    EXPECT_FALSE(Penetration(Box({0, 1, 0}, {0.5f, 0.5f, 0.5f}), Box({0, -0.5f, 0}, {5, 0.5f, 5}), k));
    // Separated only along an edge-edge axis.
    EXPECT_FALSE(Penetration(Box({1.3f, 1.3f, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 0, 45)),
                             Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 0, 45)), k));
    // On each axis the gap is 0.2, less than the radius, but the corner is 0.283 away. Testing the
    // axes one by one would report a false hit.
    EXPECT_FALSE(Penetration(Sphere({1.2f, 1.2f, 0}, 0.25f), Box({0, 0, 0}, {1, 1, 1}), k));
    EXPECT_FALSE(Penetration(Capsule({1.2f, 1.2f, 0}, {1.2f, 3, 0}, 0.25f), Box({0, 0, 0}, {1, 1, 1}), k));
}
