// One fixed step of a run-like world: the runner's body on the active track, with the pooled
// (inactive) tiles' colliders present but switched off.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "bench/CountingAllocator.h"

using namespace engine;

namespace {

// Track boxes along +z every 2 m, each with a trigger sphere (a soul) and every third with a box trigger
// (an obstacle); 300 active colliders in all. Another 3,000 sit inactive in the pool.
struct RunWorld {
    PhysicsWorld world;
    PhysicsBody* body = nullptr;

    RunWorld(int active, int inactive) {
        world.gravity = {0, -18, 0};
        int made = 0;
        for (int i = 0; made < active; ++i) {
            float z = i * 2.0f;
            PhysicsCollider* floor = world.CreateCollider(ColliderShape::Box);
            floor->SetSize({3, 1, 2});
            floor->SetPose({0, -0.5f, z}, Quaternion::identity());
            PhysicsCollider* soul = world.CreateCollider(ColliderShape::Sphere);
            soul->SetTrigger(true);
            soul->SetRadius(0.3f);
            soul->SetPose({0, 0.5f, z}, Quaternion::identity());
            made += 2;
            if (i % 3 == 0 && made < active) {
                PhysicsCollider* obstacle = world.CreateCollider(ColliderShape::Box);
                obstacle->SetTrigger(true);
                obstacle->SetSize({1, 1, 0.2f});
                obstacle->SetPose({1.2f, 0.5f, z + 0.5f}, Quaternion::identity());
                ++made;
            }
        }
        for (int i = 0; i < inactive; ++i) {
            PhysicsCollider* c = world.CreateCollider(i % 2 ? ColliderShape::Box : ColliderShape::Sphere);
            c->SetPose({float(i % 7), 0, float(i % 50)}, Quaternion::identity()); // pooled where the track is
            c->SetEnabled(false);
        }
        body = world.CreateBody();
        body->constraints = RigidbodyConstraints::FreezeRotation;
        PhysicsCollider* cap = world.CreateCollider(ColliderShape::Capsule);
        world.Attach(cap, body);
        cap->SetRadius(0.3f);
        cap->SetHeight(1.2f);
        cap->SetPose({0, 0.6f, 0}, Quaternion::identity());
        body->position = {0, 0.5f, 1};
    }

    // The game moves the body along the rail itself; physics keeps its height.
    void Step(int i) {
        body->position.z = 1 + float(i % 400) * 0.12f;
        world.Step(0.02f);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    RunWorld w(int(state.range(0)), int(state.range(1)));
    for (int i = 0; i < 500; ++i)
        w.Step(i); // warm-up: scratch buffers reach their size
    long allocsBefore = g_allocations.load();
    long steps = 0;
    for (auto _ : state) {
        w.Step(int(steps++));
        benchmark::DoNotOptimize(w.body->position);
    }
    state.counters["allocs_per_step"] =
        double(g_allocations.load() - allocsBefore) / double(steps ? steps : 1);
    state.counters["active_statics"] = double(w.world.activeStaticCount());
}
BENCHMARK(BM_PhysicsStep)
    ->Args({300, 3000})
    ->Args({300, 0})
    ->Args({300, 30000})
    ->Unit(benchmark::kNanosecond);

// The same through the scene: collider components on tile objects, pooled tiles inactive, and the
// transform sync around the world step.
void BM_PhysicsSceneStep(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Scene& scene = engine.scene();
    const int active = int(state.range(0)), inactive = int(state.range(1));
    for (int i = 0, made = 0; made < active; ++i) {
        GameObject* tile = scene.CreateGameObject("Tile");
        tile->transform()->SetPosition({0, 0, i * 2.0f});
        GameObject* floor = scene.CreateGameObject("Floor", tile->transform());
        floor->transform()->SetLocalPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({3, 1, 2});
        GameObject* soul = scene.CreateGameObject("Soul", tile->transform());
        soul->transform()->SetLocalPosition({0, 0.5f, 0});
        auto* s = soul->AddComponent<SphereCollider>();
        s->SetRadius(0.3f);
        s->SetIsTrigger(true);
        made += 2;
    }
    GameObject* pool = scene.CreateGameObject("Pool");
    for (int i = 0; i < inactive; ++i) {
        GameObject* go = scene.CreateGameObject("Pooled", pool->transform());
        go->AddComponent<BoxCollider>();
    }
    pool->SetActive(false);
    GameObject* runner = scene.CreateGameObject("Runner");
    auto* rb = runner->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* cap = runner->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.3f);
    cap->SetHeight(1.2f);
    runner->transform()->SetPosition({0, 0.6f, 1});
    long steps = 0;
    auto step = [&] {
        Vector3 p = runner->transform()->position();
        runner->transform()->SetPosition({p.x, p.y, 1 + float(steps % 400) * 0.12f});
        scene.RunPhysicsStep(0.02f);
        ++steps;
    };
    for (int i = 0; i < 500; ++i)
        step();
    long allocsBefore = g_allocations.load();
    long measured = 0;
    for (auto _ : state) {
        step();
        ++measured;
        benchmark::DoNotOptimize(runner->transform()->position());
    }
    state.counters["allocs_per_step"] =
        double(g_allocations.load() - allocsBefore) / double(measured ? measured : 1);
}
BENCHMARK(BM_PhysicsSceneStep)->Args({300, 3000})->Unit(benchmark::kNanosecond);

} // namespace
