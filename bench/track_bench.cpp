// Track generation costs: planning a zone (tiles and soul lanes) and building one tile.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/track/Core_GeneratorSc.h"
#include "game/track/Core_PoolSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "game/utils/SceneNames.h"

#include <benchmark/benchmark.h>

namespace {
struct TrackScene {
    engine::Engine engine;
    // Plain pointers to components in the engine's scene: nothing here deletes them, and they are
    // valid only while the engine lives.
    Core_PoolSc* pool;
    Core_GeneratorSc* gen;
    Core_CoinControlSc* coins;
    TrackScene() {
        engine::Log::SetEcho(false);
        engine.SetFixedFrameTime(1.0 / 60.0);
        pool = engine.scene().CreateGameObject(SceneNames::PoolControl)->AddComponent<Core_PoolSc>();
        coins = engine.scene().CreateGameObject(SceneNames::CoinControl)->AddComponent<Core_CoinControlSc>();
        auto* runner = engine.scene().CreateGameObject(SceneNames::CharacterController);
        // The class-wide pointers are set before the generator is added and before the first frame
        // runs.
        GameInfo::PlayerT = runner->transform();
        GameInfo::PlayerSc = runner->AddComponent<Core_CharacterControllerSc>();
        GameInfo::Pool = pool;
        gen = engine.scene().CreateGameObject(SceneNames::GeneratorControl)->AddComponent<Core_GeneratorSc>();
        engine.RunFrame();
        pool->LoadTileDatabase();
    }
    // This body runs before the engine member is destroyed, so the class-wide state is reset while
    // the engine still exists.
    ~TrackScene() { ResetGameState(); }
};

void BM_PlanZone(benchmark::State& state) {
    TrackScene s;
    // Seeded once, outside the loop: every run starts from the same random state, while successive
    // passes carry on from it rather than repeating one zone.
    engine::Random::InitState(1);
    for (auto _ : state) {
        s.gen->GenSet(2, true);
        benchmark::DoNotOptimize(s.gen->TileCoinOrder.data());
    }
}
BENCHMARK(BM_PlanZone);

// One tile fetched from a warm pool, placed and registered; the oldest tile goes back each time.
void BM_BuildTile(benchmark::State& state) {
    TrackScene s;
    engine::Random::InitState(1);
    s.gen->ActivateGen();
    for (auto _ : state) {
        // Both lists get a new front entry before Step, so a pass doesn't depend on orders left
        // from earlier ones.
        s.gen->TileOrder.insert(s.gen->TileOrder.begin(), {0, 6, 0});
        s.gen->TileCoinOrder.insert(s.gen->TileCoinOrder.begin(), 4);
        s.gen->Step();
        auto& main = GameInfo::RunPath_Main;
        // At nine tiles the front one goes back and eight remain. ReturnPart comes before erase
        // because front() would afterwards be the next tile.
        if (main.size() > 8) {
            s.pool->ReturnPart(main.front()->transform());
            main.erase(main.begin());
        }
    }
}
BENCHMARK(BM_BuildTile);
} // namespace
