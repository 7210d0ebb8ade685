/*
 * Checks the enter, stay and exit reports that PhysicsWorld produces for overlapping pairs with at
 * least one trigger. Each test places a shape, usually a static box trigger, and a sphere on a
 * body, steps the world, and reads the events of that step through PhasesFor. The list describes
 * only the latest step, so it must be read before stepping again. Other tests cover which pairs
 * are left out and what happens when a collider is disabled, moved or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

using engine::ColliderShape;
using engine::PhysicsBody;
using engine::PhysicsCollider;
using engine::PhysicsWorld;
using engine::Quaternion;
using engine::TriggerPhase;
using engine::Vector3;

namespace {
constexpr float kDt = 0.02f;

// Phases seen for one collider pair in one step, as "E", "S", "X" or "".
std::string PhasesFor(const PhysicsWorld& w, const PhysicsCollider* x, const PhysicsCollider* y) {
    std::string out;
    for (const auto& e : w.triggerEvents()) {
        // Which collider of a pair is reported as a is not something the tests rely on, so both
        // orders are accepted.
        if (!((e.a == x && e.b == y) || (e.a == y && e.b == x))) continue;
        out += e.phase == TriggerPhase::Enter ? "E" : (e.phase == TriggerPhase::Stay ? "S" : "X");
    }
    return out;
}

PhysicsCollider* StaticBoxTrigger(PhysicsWorld& w, const Vector3& at) {
    PhysicsCollider* t = w.CreateCollider(ColliderShape::Box);
    t->SetTrigger(true);
    t->SetSize({1, 1, 1});
    t->SetPose(at, Quaternion::identity());
    return t;
}

// Both pointers refer to objects created by the world, so a Mover must not be used after its world
// is gone.
struct Mover {
    PhysicsBody* body;
    PhysicsCollider* collider;
};

// Gravity is off, so the sphere moves only as the test tells it to, whether dynamic or kinematic.
Mover MovingSphere(PhysicsWorld& w, const Vector3& at, const Vector3& v, bool kinematic) {
    PhysicsBody* b = w.CreateBody();
    b->position = at;
    b->velocity = v;
    b->useGravity = false;
    b->isKinematic = kinematic;
    PhysicsCollider* c = w.CreateCollider(ColliderShape::Sphere);
    c->SetRadius(0.25f);
    w.Attach(c, b);
    // Set after attaching, so the zero pose means centred on the body and not at the world origin.
    c->SetPose(Vector3::zero(), Quaternion::identity());
    return {b, c};
}
} // namespace

TEST(Triggers, EnterOnceThenStayEachStepThenExit) {
    PhysicsWorld w;
    PhysicsCollider* trig = StaticBoxTrigger(w, {0, 0, 0});
    Mover m = MovingSphere(w, {-1, 0, 0}, {5, 0, 0}, false); // 0.1 per step
    std::string seq;
    for (int i = 0; i < 30; ++i) {
        w.Step(kDt);
        std::string s = PhasesFor(w, trig, m.collider);
        // A pair may report at most one phase per step, such as never Enter and Stay together.
        EXPECT_LE(s.size(), 1u);
        seq += s.empty() ? "." : s;
    }
    // Overlap while the sphere centre is within 0.75 of the box centre: x from -0.7 to 0.7.
    EXPECT_EQ(seq, ".." + std::string("E") + std::string(14, 'S') + "X" + std::string(12, '.'));
}

TEST(Triggers, KinematicAndDynamicBodiesBothProduceEvents) {
    for (bool kinematic : {false, true}) {
        PhysicsWorld w;
        PhysicsCollider* trig = StaticBoxTrigger(w, {0, 0, 0});
        Mover m = MovingSphere(w, {-1, 0, 0}, Vector3::zero(), kinematic);
        m.body->MovePosition({0, 0, 0});
        // The kinematic body gets there through MovePosition during the step; the dynamic one is
        // put there directly. In both cases the overlap must show in that same step.
        if (!kinematic) m.body->position = {0, 0, 0};
        w.Step(kDt);
        EXPECT_EQ(PhasesFor(w, trig, m.collider), "E") << kinematic;
        w.Step(kDt);
        EXPECT_EQ(PhasesFor(w, trig, m.collider), "S") << kinematic;
    }
}

TEST(Triggers, BodyTriggerReportsStaticSolidColliders) {
    PhysicsWorld w;
    PhysicsCollider* wall = w.CreateCollider(ColliderShape::Box);
    wall->SetPose({0, 0, 0}, Quaternion::identity());
    Mover m = MovingSphere(w, {0.5f, 0, 0}, Vector3::zero(), true);
    // Here the trigger is on the moving side and the static box is solid, the reverse of the usual
    // setup.
    m.collider->SetTrigger(true);
    w.Step(kDt);
    EXPECT_EQ(PhasesFor(w, wall, m.collider), "E");
}

TEST(Triggers, TwoStaticCollidersNeverReport) {
    PhysicsWorld w;
    PhysicsCollider* a = StaticBoxTrigger(w, {0, 0, 0});
    PhysicsCollider* b = StaticBoxTrigger(w, {0.2f, 0, 0});
    PhysicsCollider* solid = w.CreateCollider(ColliderShape::Sphere);
    solid->SetPose({0, 0.1f, 0}, Quaternion::identity());
    for (int i = 0; i < 3; ++i)
        w.Step(kDt);
    EXPECT_TRUE(w.triggerEvents().empty());
    // Static pairs are not even kept as overlaps, so tiles and pickups lying inside each other add
    // no tracked pairs.
    EXPECT_EQ(w.overlapCount(), 0u);
    (void)a;
    (void)b;
}

TEST(Triggers, SolidPairsAndIgnoredLayersDoNotReport) {
    PhysicsWorld w;
    PhysicsCollider* solid = w.CreateCollider(ColliderShape::Box);
    solid->SetPose({0, 0, 0}, Quaternion::identity());
    Mover m = MovingSphere(w, {0.5f, 0, 0}, Vector3::zero(), true);
    w.Step(kDt);
    // The shapes do overlap, but neither is a trigger, so there is nothing to report.
    EXPECT_EQ(PhasesFor(w, solid, m.collider), "");

    PhysicsCollider* trig = StaticBoxTrigger(w, {0.5f, 0, 0});
    trig->SetLayer(9);
    w.IgnoreLayerCollision(9, 0);
    w.Step(kDt);
    EXPECT_EQ(PhasesFor(w, trig, m.collider), "");
    // Passing false lets the two layers meet again. The ignored overlap was not remembered, so the
    // pair starts with an enter, not a stay.
    w.IgnoreLayerCollision(9, 0, false);
    w.Step(kDt);
    EXPECT_EQ(PhasesFor(w, trig, m.collider), "E");
}

TEST(Triggers, DisablingEndsTheOverlapSilentlyAndReenablingEntersAgain) {
    PhysicsWorld w;
    PhysicsCollider* trig = StaticBoxTrigger(w, {0, 0, 0});
    Mover m = MovingSphere(w, {0, 0, 0}, Vector3::zero(), true);
    w.Step(kDt);
    ASSERT_EQ(PhasesFor(w, trig, m.collider), "E");
    trig->SetEnabled(false);
    w.Step(kDt);
    // Switching off drops the pair without an exit, so code that must undo something on exit will
    // not be called in this case.
    EXPECT_EQ(PhasesFor(w, trig, m.collider), "");
    trig->SetEnabled(true);
    w.Step(kDt);
    EXPECT_EQ(PhasesFor(w, trig, m.collider), "E");
    m.body->SetEnabled(false);
    w.Step(kDt);
    // Disabling the body silences its collider in the same way.
    EXPECT_EQ(PhasesFor(w, trig, m.collider), "");
}

TEST(Triggers, TriggerMovedAwayReportsExit) {
    PhysicsWorld w;
    PhysicsCollider* trig = StaticBoxTrigger(w, {0, 0, 0});
    Mover m = MovingSphere(w, {0, 0, 0}, Vector3::zero(), true);
    w.Step(kDt);
    trig->SetPose({10, 0, 0}, Quaternion::identity());
    w.Step(kDt);
    // Unlike disabling, moving an enabled trigger away does report the exit, even though the
    // trigger itself is static.
    EXPECT_EQ(PhasesFor(w, trig, m.collider), "X");
}

TEST(Triggers, DestroyedColliderStaysReadableUntilTheNextStep) {
    PhysicsWorld w;
    PhysicsCollider* trig = StaticBoxTrigger(w, {0, 0, 0});
    Mover m = MovingSphere(w, {0, 0, 0}, Vector3::zero(), true);
    w.Step(kDt);
    ASSERT_EQ(w.triggerEvents().size(), 1u);
    // A receiver destroying the trigger while the step's notifications are handed out.
    w.DestroyCollider(trig);
    // Events hold pointers to colliders, so a destroyed one must stay readable while this step's
    // events are in use, only marked as destroyed. The pointer must not be used once the next step
    // has run.
    EXPECT_TRUE(w.triggerEvents()[0].a->destroyed() || w.triggerEvents()[0].b->destroyed());
    w.Step(kDt);
    // Destruction ends the overlap without an exit, as disabling does.
    EXPECT_TRUE(w.triggerEvents().empty());
    (void)m;
}

TEST(Triggers, TwoBodiesReportWhenOneIsATrigger) {
    PhysicsWorld w;
    Mover a = MovingSphere(w, {0, 0, 0}, Vector3::zero(), true);
    // The centres are 0.3 apart with radii of 0.25 each, so the spheres overlap from the start.
    // One is kinematic and one dynamic.
    Mover b = MovingSphere(w, {0.3f, 0, 0}, Vector3::zero(), false);
    a.collider->SetTrigger(true);
    w.Step(kDt);
    EXPECT_EQ(PhasesFor(w, a.collider, b.collider), "E");
}
