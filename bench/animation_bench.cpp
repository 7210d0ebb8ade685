// Animation sampling in a run: the shown character, its beast model and the golem, each playing
// its run clip, with a cross-fade to another clip and back every 40 frames on the character (the
// slide and jump fades of a run). Median per frame, and heap allocations per frame once warm
// (target 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include "bench/CountingAllocator.h"

using namespace engine;

namespace {

struct RunModels {
    Engine engine;
    std::vector<Animation*> anims;
    Animation* character = nullptr;

    explicit RunModels(const std::vector<std::string>& models) {
        Log::SetEcho(false);
        engine.SetFixedFrameTime(1.0 / 60.0);
        Scene& s = engine.scene();
        for (const std::string& path : models) {
            GameObject* t = s.LoadTemplate(path);
            if (!t) continue;
            GameObject* copy = s.Instantiate(t);
            if (auto* a = copy->GetComponentInChildren<Animation>()) anims.push_back(a);
        }
        for (Animation* a : anims)
            a->Play("Run");
        if (!anims.empty()) character = anims.front();
    }

    // One frame: the character's fades, then every model advances and is sampled.
    void Frame(long i) {
        if (character && i % 40 == 0) character->CrossFade((i / 40) % 2 ? "Slide" : "Run", 0.25f);
        for (Animation* a : anims)
            a->Advance(1.0f / 60.0f);
    }
};

void BM_RunAnimationSampling(benchmark::State& state) {
    RunModels m({"Characters/Wolf", "Characters/Dog", "Characters/Golem"});
    if (m.anims.size() != 3) {
        state.SkipWithError("character, beast or golem model missing");
        return;
    }
    long frame = 0;
    for (; frame < 240; ++frame)
        m.Frame(frame); // warm-up: every clip bound, every list at its size
    const long allocsBefore = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        m.Frame(frame++);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(g_allocations.load() - allocsBefore) / double(frames);
    long curves = 0;
    for (Animation* a : m.anims)
        if (auto c = a->GetClip("Run")) curves += long(c->curves.size());
    state.counters["run_curves"] = double(curves);
}
BENCHMARK(BM_RunAnimationSampling)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
