// The real game scene as `veldaro --headless --autorun --bot` plays it: the program's own start-up
// (set-up hooks, Scenes/Main, started hooks with the autorun driver and its bot) on a fresh save.
// Reports game logic time per run frame and heap allocations per run frame once the game has
// played for a while (pools grown, first runs over). Run frames are frames in which a run is in
// progress and the runner is alive; menu, death and start-up frames run untimed in between, and
// the frame a run ends in is timed but not counted.
#include <benchmark/benchmark.h>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "game/core/GameInfo.h"
#include "game/track/Core_PoolSc.h"

#include "bench/CountingAllocator.h"
#include "bench/support/GameScene.h"

namespace {

using benchsupport::GameScene;
using benchsupport::InRun;

// range(0): seconds of play before measuring.
void BM_GameSceneRunFrame(benchmark::State& state) {
    GameScene game(static_cast<int>(state.range(0)) * 60);
    if (!game.ok()) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    long allocations = 0, frames = 0, framesWithAllocations = 0;
    const std::size_t tilesBefore = GameInfo::Pool ? GameInfo::Pool->InfoPool.size() : 0;
    for (auto _ : state) {
        // Menu, start and death frames are played untimed until the next run frame.
        if (!InRun()) {
            state.PauseTiming();
            game.ToRun();
            state.ResumeTiming();
        }
        const long before = g_allocations.load(std::memory_order_relaxed);
        game.engine().RunFrame();
        const long made = g_allocations.load(std::memory_order_relaxed) - before;
        if (!InRun()) continue; // the frame a run ends in starts the death or the menu
        allocations += made;
        framesWithAllocations += made > 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocations);
    // A tile variant needed twice at once gets a new instance (a few hundred allocations); the
    // pool stops growing after some minutes of play.
    state.counters["new_tiles"] =
        static_cast<double>((GameInfo::Pool ? GameInfo::Pool->InfoPool.size() : 0) - tilesBefore);
}
BENCHMARK(BM_GameSceneRunFrame)
    ->Arg(120)
    ->Iterations(6000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The render submit of a full run frame: the scene walked for cameras, meshes, text, sprites,
// particles and trails, the draw list sorted and handed to a backend that only records (the GPU's
// own work is the window's frame report). Measured between run frames of the warm game scene at
// the window's 720x1280; reports draw calls and heap allocations per submit.
void BM_GameSceneRenderSubmit(benchmark::State& state) {
    GameScene game(static_cast<int>(state.range(0)) * 60);
    if (!game.ok()) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    engine::NullRenderBackend backend;
    engine::SceneRenderer renderer(backend);
    long allocations = 0, submits = 0, draws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int guard = 0; guard < 60 * 60; ++guard) {
            game.engine().RunFrame();
            if (InRun()) break;
        }
        state.ResumeTiming();
        const long before = g_allocations.load(std::memory_order_relaxed);
        renderer.Render(game.engine().scene(), 720, 1280);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        draws += static_cast<long>(backend.calls.size());
        ++submits;
    }
    state.counters["draws"] = submits ? static_cast<double>(draws) / submits : 0;
    state.counters["allocs_per_submit"] = submits ? static_cast<double>(allocations) / submits : 0;
}
BENCHMARK(BM_GameSceneRenderSubmit)
    ->Arg(120)
    ->Iterations(3000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace
