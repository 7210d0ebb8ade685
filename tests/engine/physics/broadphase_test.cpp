/*
 * Checks that the broad phase finds exactly the right boxes and that disabled colliders cost it
 * nothing. The grid test mirrors each insert, move and removal in plain arrays and compares
 * queries with a direct overlap loop. The world test fills a pool with disabled colliders, then
 * enables one and looks for its trigger event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {
Aabb RandomBox(float spread, float maxSize) {
    // Centres spread a quarter as far in y, giving a flat, crowded scene. maxSize bounds the half
    // extents, so a box can be twice that wide.
    Vector3 c(Random::Range(-spread, spread), Random::Range(-spread / 4, spread / 4),
              Random::Range(-spread, spread));
    Vector3 h(Random::Range(0.05f, maxSize), Random::Range(0.05f, maxSize), Random::Range(0.05f, maxSize));
    return {c - h, c + h};
}
} // namespace

TEST(BroadPhaseGrid, QueriesMatchBruteForceThroughInsertsMovesAndRemovals) {
    Random::InitState(1234);
    BroadPhaseGrid grid(4.0f, 256);
    std::vector<Aabb> boxes;
    std::vector<bool> in;
    for (uint32_t i = 0; i < 400; ++i) {
        // A few boxes are far larger than a cell, and go to the shared list.
        boxes.push_back(RandomBox(60, i % 50 == 0 ? 40.0f : 3.0f));
        in.push_back(true);
        grid.Insert(i, boxes.back());
    }
    for (int round = 0; round < 200; ++round) {
        uint32_t k = uint32_t(Random::Range(0, 400));
        if (round % 3 == 0) {
            in[k] = !in[k];
            if (in[k])
                grid.Insert(k, boxes[k]);
            else
                grid.Remove(k);
        } else {
            boxes[k] = RandomBox(60, 3.0f);
            // While a box is out of the grid only the array changes; its next Insert uses the new
            // bounds.
            if (in[k]) grid.Update(k, boxes[k]);
        }
        Aabb q = RandomBox(60, round % 10 == 0 ? 200.0f : 6.0f);
        std::vector<uint32_t> got, want;
        grid.Query(q, got);
        for (uint32_t i = 0; i < boxes.size(); ++i)
            if (in[i] && boxes[i].Overlaps(q)) want.push_back(i);
        // want is built in ascending id order, so Query must return sorted ids with no duplicates,
        // even for a box that covers several cells.
        ASSERT_EQ(got, want) << "round " << round;
    }
}

TEST(BroadPhaseGrid, InactiveCollidersAreOutsideTheGridAndNeverReported) {
    PhysicsWorld w;
    std::vector<PhysicsCollider*> pooled;
    for (int i = 0; i < 3000; ++i) {
        PhysicsCollider* c = w.CreateCollider(ColliderShape::Box);
        c->SetTrigger(true);
        c->SetPose({0, 0, 0}, Quaternion::identity()); // all stacked on the body
        c->SetEnabled(false);
        pooled.push_back(c);
    }
    EXPECT_EQ(w.activeStaticCount(), 0u);
    PhysicsBody* b = w.CreateBody();
    b->useGravity = false;
    PhysicsCollider* mine = w.CreateCollider(ColliderShape::Sphere);
    w.Attach(mine, b);
    w.Step(0.02f);
    EXPECT_TRUE(w.triggerEvents().empty());
    PhysicsHit hit;
    EXPECT_FALSE(w.Raycast({0, 5, 0}, {0, -1, 0}, hit, 100,
                           ~1u)); // only the pooled ones are on layer 0... none active
    // Taking one out of the pool brings exactly it back.
    pooled[1234]->SetPose({0.2f, 0, 0}, Quaternion::identity());
    pooled[1234]->SetEnabled(true);
    w.Step(0.02f);
    ASSERT_EQ(w.triggerEvents().size(), 1u);
    // The order within the pair is left open, so either side may be the pooled collider.
    EXPECT_TRUE(w.triggerEvents()[0].a == pooled[1234] || w.triggerEvents()[0].b == pooled[1234]);
    EXPECT_EQ(w.activeStaticCount(), 1u);
}
