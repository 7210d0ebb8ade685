/*
 * Casts rays into a bare PhysicsWorld and checks which collider is reported and where, without
 * running a step. Each test places shapes through the helper or directly, queries, then often
 * changes one property, such as enabled state, layer or pose, and queries again to see that the
 * change counts at once. Expected distances follow from the default sizes: a box 1 wide, a sphere
 * of radius 0.5.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"

using engine::ColliderShape;
using engine::PhysicsCollider;
using engine::PhysicsHit;
using engine::PhysicsWorld;
using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::Vector3;

namespace {
// Uses the collider's default dimensions. The world creates the collider and the pointer is only
// for adjusting it.
PhysicsCollider* Shape(PhysicsWorld& w, ColliderShape s, const Vector3& at,
                       const Quaternion& r = Quaternion::identity()) {
    PhysicsCollider* c = w.CreateCollider(s);
    c->SetPose(at, r);
    return c;
}
void ExpectVec(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Raycast, ReportsTheNearestHitWithPointNormalAndDistance) {
    PhysicsWorld w;
    // The far box is created first, so returning the first match instead of the nearest would
    // fail.
    PhysicsCollider* far = Shape(w, ColliderShape::Box, {0, 0, 10});
    PhysicsCollider* near = Shape(w, ColliderShape::Box, {0, 0, 5});
    PhysicsHit hit;
    // The direction has length 2 but the distance must still be 4.5 world units, so the ray is
    // normalised first.
    ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    ExpectVec(hit.point, {0, 0, 4.5f});
    ExpectVec(hit.normal, {0, 0, -1});
    near->SetEnabled(false);
    ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, far);
}

TEST(Raycast, HitsEachShapeOnItsSurface) {
    struct Case {
        ColliderShape shape;
        Quaternion rot;
        Vector3 origin, dir;
        float distance;
        Vector3 normal;
    };
    // For the turned box the ray meets a vertical edge, 0.7071 from the centre, where two faces
    // tie; the expected normal pins which one is reported. The capsule's end is 1 from its centre,
    // so 5 - 1 = 4, while its side gives 5 - 0.5 = 4.5.
    const Case cases[] = {
        {ColliderShape::Sphere, Quaternion::identity(), {0, 5, 0}, {0, -1, 0}, 4.5f, {0, 1, 0}},
        {ColliderShape::Box,
         Quaternion::Euler(0, 45, 0),
         {-5, 0, 0},
         {1, 0, 0},
         5 - 0.70710678f,
         {-0.7071f, 0, -0.7071f}},
        // Default capsule: radius 0.5, height 2 along y.
        {ColliderShape::Capsule, Quaternion::identity(), {0, 5, 0}, {0, -1, 0}, 4, {0, 1, 0}},
        {ColliderShape::Capsule, Quaternion::identity(), {5, 0.2f, 0}, {-1, 0, 0}, 4.5f, {1, 0, 0}},
        {ColliderShape::Capsule, Quaternion::Euler(0, 0, 90), {5, 0, 0}, {-1, 0, 0}, 4, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        Shape(w, c.shape, Vector3::zero(), c.rot);
        PhysicsHit hit;
        ASSERT_TRUE(w.Raycast(c.origin, c.dir, hit)) << int(c.shape);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << int(c.shape);
        ExpectVec(hit.normal, c.normal);
    }
}

TEST(Raycast, MissesBeyondRangeBehindInsideAndOutsideTheMask) {
    PhysicsWorld w;
    PhysicsCollider* box = Shape(w, ColliderShape::Box, {0, 0, 5});
    PhysicsHit hit;
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.4f));
    // The near face is at exactly 4.5, so the range limit is inclusive.
    EXPECT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.5f));
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_FALSE(w.Raycast({0, 0, 5}, {0, 0, 1}, hit)); // starts inside
    // A zero vector has no direction and must give a miss, not a division by zero.
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 0}, hit));
    box->SetLayer(5);
    // The mask has one bit per layer. Clearing bit 5 hides the box, and setting that bit alone
    // finds it.
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1u << 5)));
    EXPECT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << 5));
}

TEST(Raycast, TriggersFollowTheQuerySetting) {
    PhysicsWorld w;
    PhysicsCollider* t = Shape(w, ColliderShape::Sphere, {0, 0, 3});
    t->SetTrigger(true);
    PhysicsHit hit;
    EXPECT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Ignore and Collide override the world's queriesHitTriggers for one call; without either
    // argument, the world setting decides.
    EXPECT_FALSE(
        w.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, engine::kAllLayers, QueryTriggerInteraction::Ignore));
    w.queriesHitTriggers = false;
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(
        w.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, engine::kAllLayers, QueryTriggerInteraction::Collide));
}

TEST(Raycast, SeesMovedCollidersAndBodiesWithoutAStep) {
    PhysicsWorld w;
    PhysicsCollider* s = Shape(w, ColliderShape::Sphere, {0, 0, 3});
    s->SetPose({0, 0, 8}, Quaternion::identity());
    engine::PhysicsBody* b = w.CreateBody();
    PhysicsCollider* onBody = w.CreateCollider(ColliderShape::Sphere);
    w.Attach(onBody, b);
    // For an attached collider the pose is an offset from the body, so zero puts it at the body's
    // position.
    onBody->SetPose(Vector3::zero(), Quaternion::identity());
    // Writing the position directly must move the attached sphere for queries too: 20 - 0.5 = 19.5
    // below.
    b->position = {0, 0, 20};
    PhysicsHit hit;
    ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, s);
    EXPECT_FLOAT_EQ(hit.distance, 7.5f);
    s->SetEnabled(false);
    ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, onBody);
    EXPECT_FLOAT_EQ(hit.distance, 19.5f);
}

TEST(Raycast, ScaleEnlargesTheShape) {
    PhysicsWorld w;
    PhysicsCollider* c = w.CreateCollider(ColliderShape::Sphere);
    c->SetPose({0, 0, 10}, Quaternion::identity(), {1, 4, 2}); // radius 0.5 * 4
    PhysicsHit hit;
    ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // A sphere stays round and takes the largest scale factor: radius 2 and distance 10 - 2. Using
    // the z factor alone would give 9.
    EXPECT_FLOAT_EQ(hit.distance, 8);
}
