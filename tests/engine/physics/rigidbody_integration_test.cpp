/*
 * Checks how a single body's motion is integrated: gravity, drag, forces, kinematic moves, frozen
 * axes and spin. Bodies have no colliders, so contacts cannot disturb the numbers. Each test sets
 * fields on the body, steps the world by a fixed 0.02 s and compares velocity or position with the
 * closed formula. The formula is v = (v + g * dt) * (1 - drag * dt), after which the new velocity
 * moves the body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

using engine::ForceMode;
using engine::PhysicsBody;
using engine::PhysicsWorld;
using engine::RigidbodyConstraints;
using engine::Vector3;

namespace {
constexpr float kDt = 0.02f;

// A world without gravity holding one body. The world must be declared before the body, because
// members are initialised in declaration order and the body is created from it.
struct FreeBody {
    PhysicsWorld world;
    PhysicsBody* body = world.CreateBody();
    FreeBody() { world.gravity = Vector3::zero(); }
};
} // namespace

TEST(RigidbodyIntegration, DragOfOneSlowsTenToNinePointEightInOneStep) {
    FreeBody f;
    f.body->drag = 1;
    f.body->velocity = {10, 0, 0};
    f.world.Step(kDt);
    EXPECT_FLOAT_EQ(f.body->velocity.x, 9.8f);
    // Position uses the speed after drag, 9.8, not the 10 the body started with.
    EXPECT_FLOAT_EQ(f.body->position.x, 9.8f * kDt);
}

TEST(RigidbodyIntegration, DragDecaysGeometricallyOverOneSecond) {
    FreeBody f;
    f.body->drag = 1;
    f.body->velocity = {0, 0, 10};
    for (int i = 0; i < 50; ++i)
        f.world.Step(kDt);
    EXPECT_NEAR(f.body->velocity.z, 10 * std::pow(0.98, 50), 1e-4);
    // The per-step factor 0.98 gives 3.64 after 50 steps. Smooth exponential decay would give
    // 3.68, outside this tolerance.
    EXPECT_NEAR(f.body->velocity.z, 3.64f, 0.005f);
}

TEST(RigidbodyIntegration, DragAtOrAboveInverseStepStopsTheBodyInOneStep) {
    // At 50 the factor 1 - 50 * 0.02 is exactly 0. At 80 it would be -0.6 and send the body
    // backwards, so it must be held at 0.
    for (float drag : {50.0f, 80.0f}) {
        FreeBody f;
        f.body->drag = drag;
        f.body->velocity = {3, -2, 1};
        f.world.Step(kDt);
        EXPECT_TRUE(f.body->velocity.Equals(Vector3::zero())) << drag;
        EXPECT_TRUE(f.body->position.Equals(Vector3::zero())) << drag;
    }
}

TEST(RigidbodyIntegration, VelocityReadBackAfterAStepIncludesGravityThenDrag) {
    struct Case {
        Vector3 set;
        float drag;
        Vector3 gravity;
    };
    const Case cases[] = {
        {{0, 1.75f, 0}, 0, {0, -9.81f, 0}},
        {{0, 1.75f, 0}, 0.05f, {0, -9.81f, 0}},
        {{2, -1, 0.5f}, 3, {0, -20, 0}},
        {{0, 0, 0}, 1, {1, -5, 2}},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        world.gravity = c.gravity;
        PhysicsBody* b = world.CreateBody();
        b->drag = c.drag;
        b->velocity = c.set;
        world.Step(kDt);
        // Drag also damps the gravity just added. In the third case y is (-1 - 0.4) * 0.94 =
        // -1.316; applying drag first would give -1.34.
        Vector3 expected = (c.set + c.gravity * kDt) * (1 - c.drag * kDt);
        EXPECT_FLOAT_EQ(b->velocity.x, expected.x);
        EXPECT_FLOAT_EQ(b->velocity.y, expected.y);
        EXPECT_FLOAT_EQ(b->velocity.z, expected.z);
        // Semi-implicit Euler: the new velocity moves the body.
        EXPECT_FLOAT_EQ(b->position.y, expected.y * kDt);
    }
}

TEST(RigidbodyIntegration, UseGravityOffKeepsDrag) {
    PhysicsWorld world;
    PhysicsBody* b = world.CreateBody();
    b->useGravity = false;
    b->drag = 1;
    b->velocity = {0, 10, 0};
    world.Step(kDt);
    EXPECT_FLOAT_EQ(b->velocity.y, 9.8f);
}

TEST(RigidbodyIntegration, GravityIsSettable) {
    PhysicsWorld world;
    world.gravity = {0, -30, 0};
    PhysicsBody* b = world.CreateBody();
    world.Step(kDt);
    EXPECT_FLOAT_EQ(b->velocity.y, -0.6f);
}

TEST(RigidbodyIntegration, ForceModesScaleByMassAndStep) {
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step from rest, argument 4, mass 2
    };
    // For argument 4 and mass 2 this makes 0.04, 0.08, 2 and 4: Force and Acceleration are
    // multiplied by the step, while Force and Impulse are divided by the mass.
    const Case cases[] = {
        {ForceMode::Force, 4 * kDt / 2},
        {ForceMode::Acceleration, 4 * kDt},
        {ForceMode::Impulse, 4.0f / 2},
        {ForceMode::VelocityChange, 4},
    };
    for (const Case& c : cases) {
        FreeBody f;
        f.body->mass = 2;
        f.body->AddForce({4, 0, 0}, c.mode);
        f.world.Step(kDt);
        EXPECT_FLOAT_EQ(f.body->velocity.x, c.expected) << int(c.mode);
        // Forces last one step only.
        f.world.Step(kDt);
        EXPECT_FLOAT_EQ(f.body->velocity.x, c.expected) << int(c.mode);
    }
}

TEST(RigidbodyIntegration, BrokenMassDoesNotProduceNonFiniteVelocity) {
    // Dividing a force by 0 or NaN would spoil the velocity for good, since every later step
    // builds on it. Only finiteness is required here, not a particular speed.
    for (float mass : {0.0f, -1.0f, NAN}) {
        FreeBody f;
        f.body->mass = mass;
        f.body->AddForce({1, 0, 0});
        f.world.Step(kDt);
        EXPECT_TRUE(std::isfinite(f.body->velocity.x));
    }
}

TEST(RigidbodyIntegration, KinematicBodyIgnoresGravityForcesAndDragButFollowsMovePosition) {
    PhysicsWorld world;
    PhysicsBody* b = world.CreateBody();
    b->isKinematic = true;
    b->drag = 5;
    b->velocity = {1, 0, 0};
    // Both the velocity set above and this push must leave the kinematic body where it is.
    b->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    world.Step(kDt);
    EXPECT_TRUE(b->position.Equals(Vector3::zero()));
    // The move is a request carried out by the next step. The step after it shows that the body
    // then stays at the target.
    b->MovePosition({3, 4, 5});
    world.Step(kDt);
    EXPECT_TRUE(b->position.Equals(Vector3(3, 4, 5)));
    world.Step(kDt);
    EXPECT_TRUE(b->position.Equals(Vector3(3, 4, 5)));
}

TEST(RigidbodyIntegration, FrozenAxesStayPut) {
    PhysicsWorld world;
    PhysicsBody* b = world.CreateBody();
    b->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    b->velocity = {5, 0, 1};
    b->angularVelocity = {1, 2, 3};
    world.Step(kDt);
    // Compared exactly: a frozen axis must not drift at all. The free axes still move, y by the
    // world's default gravity and z by 1 * 0.02.
    EXPECT_EQ(b->position.x, 0);
    EXPECT_LT(b->position.y, 0);
    EXPECT_FLOAT_EQ(b->position.z, kDt);
    // The rotation must remain the exact identity even though an angular velocity was set.
    EXPECT_TRUE(b->rotation.x == 0 && b->rotation.y == 0 && b->rotation.z == 0 && b->rotation.w == 1);
}

TEST(RigidbodyIntegration, AngularVelocityIsDampedCappedAndTurnsTheBody) {
    FreeBody f;
    f.body->angularDrag = 0;
    f.body->angularVelocity = {0, 20, 0};
    f.world.Step(kDt);
    EXPECT_FLOAT_EQ(f.body->angularVelocity.y, 7); // default cap
    f.body->angularDrag = 1;
    for (int i = 0; i < 10; ++i)
        f.world.Step(kDt);
    EXPECT_NEAR(f.body->angularVelocity.y, 7 * std::pow(0.98, 10), 1e-4);
    Vector3 fwd = f.body->rotation * Vector3::forward();
    // The steps add up to about 1.4 radians, which brings forward close to +x. Reading the speed
    // as degrees would turn the body by barely a degree and fail.
    EXPECT_GT(fwd.x, 0.5f); // turned right about +y
}
