// The bare frame loop: 2,000 objects with a trivial per-frame component. Reports the cost per
// object per frame and the heap allocations per frame (counted by the shared allocation counter).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Behaviour.h"

#include "bench/CountingAllocator.h"

namespace {

class Spin : public engine::Behaviour {
  public:
    int frames = 0;
    void Update() override { ++frames; }
};

void BM_FrameLoop(benchmark::State& state) {
    const int objects = (int)state.range(0);
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine.SetFixedFrameTime(1.0 / 60.0);
    for (int i = 0; i < objects; ++i)
        engine.scene().CreateGameObject("o")->AddComponent<Spin>();
    engine.RunFrames(3); // Start, list set-up, learning which steps each type has

    long long before = g_allocations.load();
    for (auto _ : state)
        engine.RunFrame();
    long long allocations = g_allocations.load() - before;

    const double objectFrames = (double)state.iterations() * objects;
    // Printed with an SI prefix, e.g. "3.6ns".
    state.counters["per_object_frame"] =
        benchmark::Counter(objectFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = (double)allocations / (double)state.iterations();
}

BENCHMARK(BM_FrameLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A more realistic step: 200 moving parents with 10 children each; every child reads its world
// position each frame (so the cached matrices are recomputed once per frame).
class Mover : public engine::Behaviour {
  public:
    void Update() override { transform()->Translate(0, 0, engine::Time::deltaTime()); }
};
class Reader : public engine::Behaviour {
  public:
    float sum = 0;
    void Update() override { sum += transform()->position().z; }
};

void BM_FrameLoopTransforms(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine.SetFixedFrameTime(1.0 / 60.0);
    for (int p = 0; p < 200; ++p) {
        engine::GameObject* parent = engine.scene().CreateGameObject("p");
        parent->AddComponent<Mover>();
        for (int c = 0; c < 10; ++c)
            engine.scene().CreateGameObject("c", parent->transform())->AddComponent<Reader>();
    }
    engine.RunFrames(3);
    long long before = g_allocations.load();
    for (auto _ : state)
        engine.RunFrame();
    long long allocations = g_allocations.load() - before;
    state.counters["per_object_frame"] = benchmark::Counter(
        (double)state.iterations() * 2200, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = (double)allocations / (double)state.iterations();
}

BENCHMARK(BM_FrameLoopTransforms)->Unit(benchmark::kMicrosecond);

// Product of two affine matrices, as the scene's transforms compute it.
engine::Matrix4x4 MulAffine(const engine::Matrix4x4& a, const engine::Matrix4x4& b) {
    engine::Matrix4x4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        r.m[i][3] += a.m[i][3];
    }
    r.m[3][3] = 1;
    return r;
}

// The same work as plain C++ over arrays, the yardstick for the scene's overhead: each parent moves
// along its forward axis and rebuilds its matrix; each child's world matrix is the parent's times
// its own local matrix (kept, since it does not change), and its world z is summed.
void BM_PlainTransforms(benchmark::State& state) {
    using engine::Matrix4x4;
    using engine::Quaternion;
    using engine::Vector3;
    struct Parent {
        Vector3 position{0, 0, 0};
        Quaternion rotation = Quaternion::identity();
        Matrix4x4 world = Matrix4x4::identity();
    };
    struct Child {
        Matrix4x4 local = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {1, 1, 1});
        Matrix4x4 world = Matrix4x4::identity();
    };
    std::vector<Parent> parents(200);
    std::vector<Child> children(2000);
    float sum = 0;
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (Parent& p : parents) {
            p.position = p.position + p.rotation * Vector3{0, 0, dt};
            p.world = Matrix4x4::TRS(p.position, p.rotation, {1, 1, 1});
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            Child& c = children[i];
            c.world = MulAffine(parents[i / 10].world, c.local);
            sum += c.world.GetPosition().z;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["per_object_frame"] = benchmark::Counter(
        (double)state.iterations() * 2200, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PlainTransforms)->Unit(benchmark::kMicrosecond);

} // namespace
