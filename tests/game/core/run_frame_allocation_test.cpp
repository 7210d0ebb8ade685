// A run frame in steady play makes no heap allocation: souls, shards, pick-ups and tiles come from
// pools, and nothing else in the frame (statistics, challenge record, protected values, delayed
// calls, routines, triggers, look-ups) allocates either.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/bot/RunScene.h"
#include "game/bot/RunSession.h"
#include "game/bot/RunnerBot.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/track/Core_PoolSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Tile instances that have been placed at least once. The pools hand out their oldest free
// instance, so a run may place an instance made at load that no run has placed yet; its first
// placement starts it (its periodic check, its place in the frame lists), which allocates once.
struct PlacedTiles {
    std::set<const Core_Tile_ControlSc*> seen;
    // True when a tile is placed now that never was before.
    bool Update() {
        bool fresh = false;
        for (const Core_Tile_ControlSc* tile : GameInfo::Pool->InfoPool)
            if (tile->TileActive && seen.insert(tile).second) fresh = true;
        return fresh;
    }
};

TEST(RunFrameAllocations, SteadyRunFramesAllocateNothing) {
    if (!testsupport::AllocationCounter::available())
        GTEST_SKIP() << "allocations are not counted in sanitizer builds (the allocator stays theirs)";
    engine::Log::SetEcho(false);
    ResetGameState();
    engine::Engine engine;
    engine.SetFixedFrameTime(1.0 / 60.0);
    engine::Random::InitState(3);
    RunScene scene = RunScene::Build(engine.scene());
    ASSERT_TRUE(scene.ok);
    engine.RunFrame();
    RunnerBot bot{{1.0f, false, 3}};
    RunSession session(engine, scene, &bot);
    session.SetMaxFrames(1 << 30);
    PlacedTiles placed;

    // A first run grows every pool to what this track needs; the second run starts from the same
    // random state, so it lays the same track and souls and needs no new instance. Its first frames
    // still allocate (the run start, first activations), so the count starts after them.
    session.BeginRun();
    for (int i = 0; i < 1500; ++i) {
        ASSERT_TRUE(session.Frame()) << "the perfect bot's run ended at frame " << i;
        placed.Update();
    }
    const RunReport warm = session.EndRun();
    session.BeginRun(nullptr, &warm.randomStart);
    for (int i = 0; i < 600; ++i) {
        ASSERT_TRUE(session.Frame());
        placed.Update();
    }
    const std::size_t tiles = GameInfo::Pool->InfoPool.size();

    std::size_t allocations = 0;
    int framesCounted = 0, framesReported = 0;
    for (int i = 0; i < 600; ++i) {
        std::size_t made = 0;
        {
            testsupport::AllocationCounter counter;
            ASSERT_TRUE(session.Frame());
            made = counter.count();
        }
        if (placed.Update()) continue; // an instance's first placement
        allocations += made;
        ++framesCounted;
        if (made && ++framesReported <= 5) ADD_FAILURE() << made << " allocations in counted frame " << i;
    }
    EXPECT_EQ(GameInfo::Pool->InfoPool.size(), tiles) << "the replayed run needed a new tile instance";
    EXPECT_GT(framesCounted, 500);
    EXPECT_EQ(allocations, 0u);
    session.EndRun();
    ResetGameState();
}

} // namespace
