/*
 * Runs one scripted physics scene twice in separate worlds and requires the two recordings to
 * match byte for byte. Simulate builds the track, drives the body and appends raw floats and event
 * ids to a string, so even a last-bit difference in one step shows up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {
// A small run: a capsule body on a track of boxes with gaps, jumps and trigger spheres; returns
// every body state and event of every step as raw bytes.
std::string Simulate() {
    PhysicsWorld w;
    w.gravity = {0, -18, 0};
    for (int i = 0; i < 30; ++i) {
        if (i % 7 == 6) continue; // gaps
        PhysicsCollider* c = w.CreateCollider(ColliderShape::Box);
        c->SetSize({2, 1, 3});
        c->SetPose({i * 2.0f, -0.5f + 0.01f * (i % 3), 0}, Quaternion::Euler(0, 0, (i % 4) * 0.5f));
        PhysicsCollider* t = w.CreateCollider(ColliderShape::Sphere);
        t->SetTrigger(true);
        t->SetRadius(0.3f);
        t->SetPose({i * 2.0f + 0.5f, 0.6f, 0}, Quaternion::identity());
    }
    PhysicsBody* b = w.CreateBody();
    b->position = {0, 1, 0};
    b->drag = 0.05f;
    b->constraints = RigidbodyConstraints::FreezeRotation;
    PhysicsCollider* cap = w.CreateCollider(ColliderShape::Capsule);
    w.Attach(cap, b);
    cap->SetRadius(0.3f);
    cap->SetHeight(1.2f);
    cap->SetPose(Vector3::zero(), Quaternion::identity());
    std::string out;
    auto put = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    for (int step = 0; step < 400; ++step) {
        // Set again each step, so drag and contacts cannot stall the run: about 0.12 per step,
        // near x = 48 after 400.
        b->velocity.x = 6;
        if (step % 45 == 0) b->velocity.y = 5;
        w.Step(0.02f);
        put(&b->position, sizeof(Vector3));
        put(&b->velocity, sizeof(Vector3));
        for (const TriggerReport& e : w.triggerEvents()) {
            // Ids are recorded instead of pointers, since addresses may differ between two runs.
            uint32_t ids[3] = {uint32_t(e.phase), e.a->id(), e.b->id()};
            put(ids, sizeof ids);
        }
    }
    return out;
}
} // namespace

TEST(Determinism, SameInputsGiveBitIdenticalResults) {
    std::string first = Simulate();
    std::string second = Simulate();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    // Position and velocity alone fill exactly this size; each event adds 12 bytes.
    EXPECT_GT(first.size(), 400u * 2 * sizeof(Vector3)); // some trigger events happened
}
