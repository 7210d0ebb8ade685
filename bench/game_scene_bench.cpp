// The real game scene as `veldaro --headless --autorun --bot` plays it: the program's own start-up
// (set-up hooks, Scenes/Main, started hooks with the autorun driver and its bot) on a fresh save.
// Reports game logic time per run frame and heap allocations per run frame once the game has
// played for a while (pools grown, first runs over). Run frames are frames in which a run is in
// progress and the runner is alive; menu, death and start-up frames run untimed in between, and
// the frame a run ends in is timed but not counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/veldaro/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "game/challenge/ChallengeController.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/localization/LocalizationController.h"
#include "game/services/Notification.h"
#include "game/track/Core_PoolSc.h"

#include "bench/CountingAllocator.h"
#include "game/core/GameState.h"

namespace {

bool InRun() {
    return GameInfo::SessionInProgress && GameInfo::PlayerSc && !GameInfo::PlayerSc->Dead;
}

struct GameScene {
    std::filesystem::path dataDir;
    std::optional<veldaro::HeadlessRunner> runner;

    // The program plays one scene per process; repetitions here play one each, so the class-wide
    // registry and the scene singletons start afresh every time.
    static void ResetClassWide() { ResetGameState(); }

    explicit GameScene(int warmupFrames) {
        engine::Log::SetEcho(false);
        ResetClassWide();
        char pattern[] = "/tmp/veldaro-bench-XXXXXX";
        if (const char* dir = mkdtemp(pattern)) dataDir = dir;
        auto options = veldaro::HeadlessRunner::ParseArgs(
            {"--headless", "--autorun", "--bot", "--seed", "3", "--data-dir", dataDir.string()}, std::cerr);
        if (!options) return;
        runner.emplace(*options);
        if (!runner->Start()) {
            runner.reset();
            return;
        }
        for (int i = 0; i < warmupFrames; ++i)
            runner->engine().RunFrame();
    }
    ~GameScene() {
        if (runner) runner->engine().Quit();
        runner.reset();
        ResetClassWide();
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    }
    bool ok() const { return runner.has_value(); }
    engine::Engine& engine() { return runner->engine(); }
};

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
            for (int guard = 0; !InRun() && guard < 60 * 60; ++guard)
                game.engine().RunFrame();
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
