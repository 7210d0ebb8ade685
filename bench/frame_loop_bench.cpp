// The bare frame loop: 2,000 objects with a trivial per-frame component. Reports the cost per
// object per frame and the heap allocations per frame (counted by the replaced operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

// The replaced operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> gAllocations{0};
}

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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

    long long before = gAllocations.load();
    for (auto _ : state)
        engine.RunFrame();
    long long allocations = gAllocations.load() - before;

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
    long long before = gAllocations.load();
    for (auto _ : state)
        engine.RunFrame();
    long long allocations = gAllocations.load() - before;
    state.counters["per_object_frame"] = benchmark::Counter(
        (double)state.iterations() * 2200, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = (double)allocations / (double)state.iterations();
}

BENCHMARK(BM_FrameLoopTransforms)->Unit(benchmark::kMicrosecond);

} // namespace
