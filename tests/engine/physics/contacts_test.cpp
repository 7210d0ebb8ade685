/*
 * Checks how bodies land, slide, fall and get pushed out when they meet colliders. Each test
 * builds its own PhysicsWorld, places static boxes and a body through the helpers, sets
 * velocities, then steps a fixed number of times and reads position and velocity back. The body's
 * lowest point is 0.5 under its origin, so resting on a floor at y = 0 means position.y is 0.5.
 * Contacts are expected to be frictionless and without bounce.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

using engine::ColliderShape;
using engine::PhysicsBody;
using engine::PhysicsCollider;
using engine::PhysicsWorld;
using engine::Quaternion;
using engine::Vector3;

namespace {
// Fifty steps make one second, which is how the step counts below translate into time.
constexpr float kDt = 0.02f;

// A track piece: a static box whose top face is at y = 0.
PhysicsCollider* TrackBox(PhysicsWorld& w, float x0, float x1, float top = 0) {
    PhysicsCollider* c = w.CreateCollider(ColliderShape::Box);
    c->SetSize({x1 - x0, 1, 4});
    // The box is 1 high, so its centre sits 0.5 under the requested top face.
    c->SetPose({(x0 + x1) / 2, top - 0.5f, 0}, Quaternion::identity());
    return c;
}

// A body with one collider whose lowest point is 0.5 below the body origin.
PhysicsBody* Runner(PhysicsWorld& w, ColliderShape shape, const Vector3& at) {
    PhysicsBody* b = w.CreateBody();
    b->position = at;
    PhysicsCollider* c = w.CreateCollider(shape);
    w.Attach(c, b);
    if (shape == ColliderShape::Capsule) {
        c->SetRadius(0.25f);
        // The height includes the round ends, so 1.0 reaches 0.5 below the centre like the other
        // shapes.
        c->SetHeight(1.0f);
    }
    // For an attached collider the pose is relative to the body, so zero centres it on the body
    // wherever the body was placed.
    c->SetPose(Vector3::zero(), Quaternion::identity());
    return b;
}

void StepFor(PhysicsWorld& w, int steps) {
    for (int i = 0; i < steps; ++i)
        w.Step(kDt);
}
} // namespace

// Runs the same landing test for the three shapes, which must come to rest at the same height.
class LandingTest : public ::testing::TestWithParam<ColliderShape> {};

TEST_P(LandingTest, FallingBodyLandsAndStaysWithoutBounce) {
    PhysicsWorld w;
    TrackBox(w, -5, 5);
    PhysicsBody* b = Runner(w, GetParam(), {0, 2, 0});
    bool wentUp = false;
    float lastY = b->position.y;
    for (int i = 0; i < 100; ++i) {
        w.Step(kDt);
        // One step that rises by more than 1e-5 counts as a bounce; the margin leaves room for
        // rounding.
        if (b->position.y > lastY + 1e-5f) wentUp = true;
        lastY = b->position.y;
    }
    EXPECT_FALSE(wentUp);
    EXPECT_NEAR(b->position.y, 0.5f, 1e-4f);
    EXPECT_NEAR(b->velocity.y, 0, 1e-6f);
    // Still resting a while later.
    StepFor(w, 200);
    EXPECT_NEAR(b->position.y, 0.5f, 1e-4f);
    EXPECT_NEAR(b->velocity.y, 0, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LandingTest,
                         ::testing::Values(ColliderShape::Sphere, ColliderShape::Box,
                                           ColliderShape::Capsule));

TEST(Contacts, BodyRunningOffTheEdgeFalls) {
    PhysicsWorld w;
    TrackBox(w, -5, 5);
    PhysicsBody* b = Runner(w, ColliderShape::Box, {0, 0.5f, 0});
    b->velocity = {5, 0, 0};
    StepFor(w, 40); // 0.8 s: at x = 4, still on the track
    EXPECT_NEAR(b->position.y, 0.5f, 1e-4f);
    EXPECT_NEAR(b->position.x, 4, 1e-3f);
    StepFor(w, 60); // past the end at x = 5
    EXPECT_LT(b->position.y, -1);
    EXPECT_NEAR(b->velocity.x, 5, 1e-3f);
}

TEST(Contacts, BodyFallsThroughAGapAndLandsBeyondIfFastEnough) {
    PhysicsWorld w;
    TrackBox(w, -5, 0);
    TrackBox(w, 0.5f, 10); // a gap shorter than the body
    PhysicsBody* b = Runner(w, ColliderShape::Box, {-1, 0.5f, 0});
    b->velocity = {8, 0, 0};
    // One second at 8 units per second takes the body from x = -1 to about 7. The gap is narrower
    // than the body, so one edge or the other keeps supporting it.
    StepFor(w, 50);
    EXPECT_NEAR(b->position.y, 0.5f, 0.05f);
    EXPECT_GT(b->position.x, 6);

    PhysicsWorld w2;
    TrackBox(w2, -5, 0);
    TrackBox(w2, 3, 10); // a wide gap
    PhysicsBody* b2 = Runner(w2, ColliderShape::Box, {-1, 0.5f, 0});
    b2->velocity = {2, 0, 0};
    // Crossing at 2 units per second takes more than a second, long enough to drop below the far
    // piece before reaching it.
    StepFor(w2, 150);
    EXPECT_LT(b2->position.y, -5);
}

TEST(Contacts, FlushSeamsBetweenTrackPiecesDoNotStopASlidingBody) {
    for (ColliderShape shape : {ColliderShape::Box, ColliderShape::Sphere, ColliderShape::Capsule}) {
        PhysicsWorld w;
        for (int i = 0; i < 20; ++i)
            TrackBox(w, i * 1.37f, (i + 1) * 1.37f);
        PhysicsBody* b = Runner(w, shape, {0.7f, 0.5f, 0});
        b->velocity = {6, 0, 0};
        // Four seconds at 6 units per second covers 24 units and about 18 seams. Catching on the
        // side face of a neighbouring box at one of them would leave the body short of x = 20.
        StepFor(w, 200);
        EXPECT_GT(b->position.x, 20) << int(shape);
        EXPECT_NEAR(b->position.y, 0.5f, 1e-3f) << int(shape);
    }
}

TEST(Contacts, BodyPushedOutOfDeepPenetrationWithoutLaunch) {
    PhysicsWorld w;
    TrackBox(w, -5, 5);
    PhysicsBody* b = Runner(w, ColliderShape::Sphere, {0, 0.2f, 0}); // 0.3 inside
    w.Step(kDt);
    EXPECT_NEAR(b->position.y, 0.5f, 1e-4f);
    // The push out corrects the position within a single step but must not turn into upward speed,
    // or the body would jump.
    EXPECT_LE(b->velocity.y, 0);
}

TEST(Contacts, TriggersAndIgnoredLayersDoNotBlock) {
    PhysicsWorld w;
    PhysicsCollider* floor = TrackBox(w, -5, 5);
    floor->SetTrigger(true);
    PhysicsBody* b = Runner(w, ColliderShape::Sphere, {0, 0.5f, 0});
    StepFor(w, 25);
    EXPECT_LT(b->position.y, 0);

    PhysicsWorld w2;
    PhysicsCollider* floor2 = TrackBox(w2, -5, 5);
    floor2->SetLayer(8);
    PhysicsBody* b2 = Runner(w2, ColliderShape::Sphere, {0, 0.5f, 0});
    // The pair is set as (0, 8) and read back as (8, 0), so the setting must hold in both orders.
    // The runner's collider stays on layer 0.
    w2.IgnoreLayerCollision(0, 8);
    EXPECT_TRUE(w2.GetIgnoreLayerCollision(8, 0));
    StepFor(w2, 25);
    EXPECT_LT(b2->position.y, 0);
}

TEST(Contacts, BodyRestsOnAKinematicPlatformThatMovesAway) {
    PhysicsWorld w;
    PhysicsBody* platform = w.CreateBody();
    platform->isKinematic = true;
    PhysicsCollider* top = w.CreateCollider(ColliderShape::Box);
    w.Attach(top, platform);
    top->SetSize({4, 1, 4});
    top->SetPose({0, -0.5f, 0}, Quaternion::identity());
    PhysicsBody* b = Runner(w, ColliderShape::Sphere, {0, 1, 0});
    StepFor(w, 50);
    EXPECT_NEAR(b->position.y, 0.5f, 1e-4f);
    // The platform top reaches from x = -2 to 2; moving it to x = 10 takes it out from under the
    // body, which must notice the lost support and fall.
    platform->MovePosition({10, 0, 0});
    StepFor(w, 25);
    EXPECT_LT(b->position.y, 0);
}

TEST(Contacts, SlopedBoxLiftsASlidingBody) {
    PhysicsWorld w;
    PhysicsCollider* ramp = w.CreateCollider(ColliderShape::Box);
    ramp->SetSize({20, 1, 4});
    // A positive roll about +z lifts +x; there is no friction, so the body slides down first.
    ramp->SetPose({0, -0.5f, 0}, Quaternion::Euler(0, 0, 10));
    PhysicsBody* b = Runner(w, ColliderShape::Sphere, {-5, 2, 0});
    StepFor(w, 50);
    float y0 = b->position.y;
    // The ramp removes the part of this velocity that points into it, leaving about 4 * cos(10) =
    // 3.94 along the slope. Half a second of that climbs roughly 0.34, above the 0.25 required,
    // and with gravity off the ratio of the speeds stays at tan(10).
    b->velocity = {4, 0, 0};
    b->useGravity = false;
    StepFor(w, 25);
    EXPECT_GT(b->position.y, y0 + 0.25f);
    EXPECT_NEAR(b->velocity.y / b->velocity.x, std::tan(10 * 3.14159265f / 180), 1e-3f);
}

TEST(Contacts, BrokenAndHugeValuesNeitherCrashNorDisturbOtherBodies) {
    PhysicsWorld w;
    TrackBox(w, -5, 5);
    PhysicsCollider* huge = w.CreateCollider(ColliderShape::Box);
    huge->SetSize({1e30f, 1e30f, 1e30f}); // spans more cells than any count holds
    huge->SetPose({1e31f, 0, 0}, Quaternion::identity());
    PhysicsCollider* far = w.CreateCollider(ColliderShape::Box);
    far->SetPose({-3e38f, 3e38f, 0}, Quaternion::identity());
    PhysicsCollider* broken = w.CreateCollider(ColliderShape::Sphere);
    // NaN compares false with everything, so range checks alone may not catch it; the other bodies
    // must still step normally.
    broken->SetPose({NAN, 0, 0}, Quaternion(NAN, 0, 0, 1));
    PhysicsBody* lost = Runner(w, ColliderShape::Sphere, {20, 0, 0});
    lost->velocity = {NAN, INFINITY, 0};
    PhysicsBody* b = Runner(w, ColliderShape::Sphere, {0, 1, 0});
    StepFor(w, 100);
    // The healthy body has to rest at the same height as in a world without the extreme
    // neighbours, and the ray below must still find a hit.
    EXPECT_NEAR(b->position.y, 0.5f, 1e-4f);
    engine::PhysicsHit hit;
    EXPECT_TRUE(w.Raycast({0, 5, 0}, {0, -1, 0}, hit));
}
