// One frame of run logic with souls on screen: statistics and the challenge record, the boost
// timers, the souls' spin and checks, the pick-up check; and the heap allocations per frame once
// the pools have warmed up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/challenge/ChallengeController.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/collectibles/Core_CoinSc.h"
#include "game/collectibles/Core_PickUpMasterSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/track/Core_PoolSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "game/utils/SPlayerPrefs.h"

#include "bench/CountingAllocator.h"
#include "game/core/GameState.h"
#include "game/utils/SceneNames.h"

namespace {

using engine::GameObject;
using engine::Vector3;

struct RunScene {
    engine::Engine engine;
    Core_SesStatControlSc* ssc = nullptr;
    Core_CoinControlSc* coins = nullptr;
    Core_CharacterControllerSc* runner = nullptr;
    engine::Transform* player = nullptr;

    explicit RunScene(int souls) {
        engine::Log::SetEcho(false);
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferences>());
        SPlayerPrefs::ReloadSettings();
        ResetGameState();
        ChallengeController::ResetAfterQuit(); // each benchmark builds a fresh scene
        engine.SetFixedFrameTime(1.0 / 60.0);
        GameObject::Create(SceneNames::BoostData)->AddComponent<Core_BoostDataSc>();
        auto* scene = GameObject::Create(SceneNames::SceneControl);
        scene->AddComponent<Core_LevelControlSc>();
        GameObject::Create(SceneNames::ObjectivesTracker)->AddComponent<Core_ObjectiveTrackerSc>();
        ssc = scene->AddComponent<Core_SesStatControlSc>();
        GameObject::Create(SceneNames::PickUp)->AddComponent<Core_PickUpMasterSc>();
        coins = GameObject::Create(SceneNames::CoinControl)->AddComponent<Core_CoinControlSc>();
        player = GameObject::Create("Player")->transform();
        GameInfo::PlayerT = player;
        GameInfo::CharT = GameObject::Create(SceneNames::CharacterSubController)->transform();
        // Every partner the run looks up by name is there, as in the game scene: a missing one is
        // searched for through the whole scene every frame.
        GameObject::Create(SceneNames::CharacterReader)->AddComponent<Core_CharacteReaderSc>();
        runner =
            GameObject::Create(SceneNames::CharacterController)->AddComponent<Core_CharacterControllerSc>();
        GameInfo::PlayerSc = runner;
        engine.RunFrames(2);
        GameInfo::SessionInProgress = true;
        ssc->ClearSessionStats();
        runner->Dead = false;
        runner->RunSpeed = 2.75f;
        runner->Boost_AddMagnet(1e9f); // every soul checks the magnet both ways
        // A long line of souls ahead of the runner.
        for (int i = 0; souls > 0; ++i) {
            auto* tile = GameObject::Create("Tile")->AddComponent<Core_Tile_ControlSc>();
            const Vector3 start{1.5f * static_cast<float>(i) + 2, 0, 0};
            tile->CurrentRails = {start, start + Vector3{1.5f, 0, 0}};
            coins->CoinsForPlasement = std::min(souls, 12);
            souls -= coins->CoinsForPlasement;
            coins->ProcessTile(Tile{tile->transform(), {}, tile}, i % 3);
        }
        engine.RunFrames(60); // warm-up: starts, routines, pools, challenge record
    }

    void Frame() {
        const float dt = 1.0f / 60.0f;
        ssc->Distance.AddValue(runner->RunSpeed * 3 * dt);
        ssc->DistanceFrame += runner->RunSpeed * 3 * dt;
        runner->UpdateBoost(dt);
        runner->SendTaskTrackerData();
        GameInfo::Coin_BoostMagnet = runner->Boost_Magnet;
        engine.RunFrame();
    }
};

void BM_RunFrameWithSouls(benchmark::State& state) {
    RunScene s(static_cast<int>(state.range(0)));
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        s.Frame();
        allocations += g_allocations.load() - before;
        ++frames;
    }
    state.counters["souls"] = static_cast<double>(s.coins->AllCoins.size());
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_RunFrameWithSouls)->Arg(60)->Arg(120)->Arg(240)->Arg(480);

// The same frame without the statistics and the challenge record: the souls alone.
void BM_SoulsOnlyFrame(benchmark::State& state) {
    RunScene s(static_cast<int>(state.range(0)));
    GameInfo::SessionInProgress = false; // no challenge fold, no score change
    for (Core_CoinSc* soul : s.coins->AllCoins)
        soul->gameObject()->SetActive(true);
    s.engine.RunFrames(5);
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        s.runner->UpdateBoost(1.0f / 60.0f);
        s.engine.RunFrame();
        allocations += g_allocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_SoulsOnlyFrame)->Arg(240);

} // namespace
