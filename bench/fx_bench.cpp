// The effects' cost in the real game scene as the headless bot plays it, with every runner effect
// held on (shield, magnet, super run, soul and score bonus): the effects' own steps and the meshes
// they hand to the renderer (BM_FxStep), and whole run frames collected for drawing with the
// effects on and off (BM_RunFrameWithFx/0 and /1: the difference is the effects' share). Heap
// allocations per step or frame once warm are reported; the target is 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TrailBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/fx/FxControlSc.h"
#include "game/fx/MagnetFx.h"
#include "game/fx/ShieldFx.h"
#include "game/fx/SoulBoostFx.h"
#include "game/fx/SuperRunFx.h"
#include "game/utils/SceneNames.h"

#include "bench/CountingAllocator.h"
#include "bench/support/GameScene.h"

namespace {

using benchsupport::InRun;

// A minute of play first: pools grown, the first run over.
struct GameScene : benchsupport::GameScene {
    GameScene() : benchsupport::GameScene(60 * 60) {}
};

// Every runner power on, the bonus payments held so the counts stay put.
void HoldPowers(bool on) {
    Core_CharacterControllerSc* cc = GameInfo::PlayerSc;
    if (!cc) return;
    const float t = on ? 5.0f : 0.0f;
    cc->Boost_Shield = t;
    cc->Boost_Magnet = t;
    cc->Boost_InviRun = t;
    cc->Boost_SoulBonus = on ? 40 : 0;
    cc->Boost_ScoreBonus = on ? 40 : 0;
    if (on) cc->soulBonusTimer = cc->scoreBonusTimer = 1e9f;
}

void BM_FxStep(benchmark::State& state) {
    GameScene game;
    if (!game.ok()) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    game.ToRun();
    HoldPowers(true);
    for (int i = 0; i < 180; ++i) {
        if (!InRun()) game.ToRun();
        HoldPowers(true);
        game.engine().RunFrame();
    }
    engine::Scene& scene = game.engine().scene();
    std::vector<engine::Behaviour*> steps;
    for (auto* c : scene.FindObjectsOfType<ShieldFx>())
        steps.push_back(c);
    for (auto* c : scene.FindObjectsOfType<MagnetFx>())
        steps.push_back(c);
    for (auto* c : scene.FindObjectsOfType<SuperRunFx>())
        steps.push_back(c);
    for (auto* c : scene.FindObjectsOfType<SoulBoostFx>())
        steps.push_back(c);
    engine::GameObject* container = engine::GameObject::Find(SceneNames::FxContainer);
    std::vector<engine::TrailBatch*> trails = container
                                                  ? container->GetComponentsInChildren<engine::TrailBatch>()
                                                  : std::vector<engine::TrailBatch*>{};
    std::vector<engine::ParticleSystem*> particles =
        container ? container->GetComponentsInChildren<engine::ParticleSystem>()
                  : std::vector<engine::ParticleSystem*>{};
    long allocations = 0, n = 0;
    for (auto _ : state) {
        engine::Time::BeginFrame(1.0 / 60); // trails age and drop points as in play
        const long before = g_allocations.load();
        for (engine::Behaviour* b : steps)
            b->LateUpdate();
        for (engine::ParticleSystem* p : particles) {
            p->Simulate(1.0f / 60);
            benchmark::DoNotOptimize(p->BuildMesh({1, 0, 0}, {0, 1, 0}).vertices().data());
        }
        for (engine::TrailBatch* t : trails)
            t->Build();
        allocations += g_allocations.load() - before;
        ++n;
    }
    state.counters["allocs_per_step"] = n ? static_cast<double>(allocations) / n : 0;
    state.counters["effects"] = static_cast<double>(steps.size());
}
BENCHMARK(BM_FxStep)->Iterations(20000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMicrosecond);

// range(0): 1 with every effect on, 0 with none.
void BM_RunFrameWithFx(benchmark::State& state) {
    GameScene game;
    if (!game.ok()) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    const bool on = state.range(0) != 0;
    engine::NullRenderBackend backend;
    engine::SceneRenderer renderer(backend);
    long allocations = 0, frames = 0;
    double items = 0;
    // Warm: the effects' storage grows on their first frames.
    for (int i = 0; i < 240; ++i) {
        if (!InRun()) game.ToRun();
        HoldPowers(on);
        game.engine().RunFrame();
        renderer.Render(game.engine().scene(), 720, 1280);
    }
    for (auto _ : state) {
        if (!InRun()) {
            state.PauseTiming();
            game.ToRun();
            state.ResumeTiming();
        }
        HoldPowers(on);
        const long before = g_allocations.load();
        game.engine().RunFrame();
        renderer.Render(game.engine().scene(), 720, 1280);
        if (!InRun()) continue;
        allocations += g_allocations.load() - before;
        items += static_cast<double>(renderer.drawList().size());
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    state.counters["draw_items"] = frames ? items / frames : 0;
}
BENCHMARK(BM_RunFrameWithFx)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace
