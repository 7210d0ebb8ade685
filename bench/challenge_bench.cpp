// Challenge costs: the per-frame measurement runs every frame of the game, the generator once per
// level-up (and for every level of a fresh install's replay), the store at every run end.
#include "game/challenge/ChallengeController.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/utils/SPlayerPrefs.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ChallengeFrameUpdate(benchmark::State& state) {
    ChallengeController cc;
    cc.LoadTasks();
    cc.BuildNextChallenge(40);
    int frame = 0;
    for (auto _ : state) {
        // The periods 7, 50, 90 and 600 differ, so the inputs do not all change in step.
        ChallengeCheckers::CheckerData d;
        d.distance = 0.3f;
        d.collectSouls = frame % 7 == 0;
        d.isJump = frame % 50 < 20;
        d.isSlide = frame % 90 > 60;
        // Running is what remains: frame 30 runs, frame 10 jumps, frame 75 slides.
        d.isRun = !d.isJump && !d.isSlide;
        d.animalForm = frame % 600 < 200 ? 2 : -1;
        d.characterType = 1;
        // Division and remainder bind before the addition, so this stays within 1 to 4: frame 3999
        // gives 4, frame 4000 gives 1 again.
        d.location = 1 + frame / 1000 % 4;
        d.runningSide = frame % 3 - 1;
        cc.UpdateChallange(d, true, 1.0f / 60);
        ++frame;
    }
}
BENCHMARK(BM_ChallengeFrameUpdate);

void BM_ChallengeGenerate(benchmark::State& state) {
    ChallengeController cc;
    cc.LoadTasks();
    int level = 12;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cc.BuildNextChallenge(level));
        // Levels 12 to 400 are built once per pass; then savedChallenges is emptied off the clock,
        // so entries do not pile up across passes.
        if (++level > 400) {
            state.PauseTiming();
            cc.savedChallenges.clear();
            level = 12;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ChallengeGenerate);

void BM_ChallengeStoreRoundTrip(benchmark::State& state) {
    // Installed before ReloadSettings, so the reload already finds the in-memory store.
    engine::Preferences::Install(std::make_unique<engine::MemoryPreferences>());
    SPlayerPrefs::ReloadSettings();
    ChallengeController cc;
    cc.LoadTasks();
    cc.BuildNextChallenge(60);
    for (auto _ : state) {
        cc.Serrialize();
        ChallengeController restored;
        // Task loading is kept off the clock; constructing and destroying the restored controller
        // still counts.
        state.PauseTiming();
        restored.LoadTasks();
        state.ResumeTiming();
        benchmark::DoNotOptimize(restored.DeSerialize());
    }
}
BENCHMARK(BM_ChallengeStoreRoundTrip);

} // namespace
