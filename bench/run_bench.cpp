// Game logic per frame with the bot playing, and heap allocations per frame once a run has been
// going for 10 seconds (everything is pooled and grown by then; the target is 0).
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
#include "game/core/GameInfo.h"

#include "bench/CountingAllocator.h"

namespace {

struct BotRun {
    engine::Engine engine;
    RunScene scene;
    RunnerBot bot{{1.0f, false, 3}};
    std::unique_ptr<RunSession> session;

    BotRun() {
        engine::Log::SetEcho(false);
        GameInfo::Reset();
        engine.SetFixedFrameTime(1.0 / 60.0);
        engine::Random::InitState(3);
        scene = RunScene::Build(engine.scene());
        engine.RunFrame();
        session = std::make_unique<RunSession>(engine, scene, &bot);
        session->SetMaxFrames(1 << 30);
        session->BeginRun();
        for (int i = 0; i < 600; ++i)
            session->Frame(); // the first 10 seconds
    }
    ~BotRun() { GameInfo::Reset(); }
};

void BM_BotRunFrame(benchmark::State& state) {
    BotRun run;
    long frames = 0;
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
}
BENCHMARK(BM_BotRunFrame)->Iterations(6000)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
