// Game logic per frame with the bot playing, and heap allocations per frame in steady play
// (pools grown by an earlier run of the same track; the target is 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/bot/RunScene.h"
#include "game/bot/RunSession.h"
#include "game/bot/RunnerBot.h"
#include "game/challenge/ChallengeController.h"
#include "game/core/GameInfo.h"
#include "game/localization/LocalizationController.h"
#include "game/services/Notification.h"
#include "game/track/Core_PoolSc.h"

#include "bench/CountingAllocator.h"
#include "game/core/GameState.h"

namespace {

struct BotRun {
    engine::Engine engine;
    RunScene scene;
    RunnerBot bot{{1.0f, false, 3}};
    std::unique_ptr<RunSession> session;

    // Each repetition plays its own scene: the registry and the scene singletons start afresh (a
    // singleton left from the last scene reads as gone, and every look-up of it is logged).
    static void ResetClassWide() { ResetGameState(); }

    BotRun() {
        engine::Log::SetEcho(false);
        ResetClassWide();
        engine.SetFixedFrameTime(1.0 / 60.0);
        engine::Random::InitState(3);
        scene = RunScene::Build(engine.scene());
        engine.RunFrame();
        session = std::make_unique<RunSession>(engine, scene, &bot);
        session->SetMaxFrames(1 << 30);
        // A first run of two minutes grows the pools to what this track needs; the measured run
        // replays it from the same random start (same tiles and souls), so it needs no new tile
        // instance, and is measured after its first 10 seconds.
        session->BeginRun();
        for (int i = 0; i < 7200; ++i)
            session->Frame();
        const RunReport warm = session->EndRun();
        session->BeginRun(nullptr, &warm.randomStart);
        for (int i = 0; i < 600; ++i)
            session->Frame();
    }
    ~BotRun() {
        session.reset();
        engine.Quit();
        ResetClassWide();
    }
};

void BM_BotRunFrame(benchmark::State& state) {
    BotRun run;
    long frames = 0;
    const std::size_t tiles = GameInfo::Pool->InfoPool.size();
    const long before = g_allocations.load();
    for (auto _ : state) {
        if (!run.session->Frame()) {
            state.SkipWithError("the perfect bot's run ended");
            break;
        }
        ++frames;
    }
    const long allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    state.counters["new_tiles"] = static_cast<double>(GameInfo::Pool->InfoPool.size() - tiles);
}
BENCHMARK(BM_BotRunFrame)->Iterations(6000)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
