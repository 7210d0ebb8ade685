// Heap allocations in the frames of a long warm run: the real game scene as `veldaro --headless
// --autorun --bot --fx-powers all` plays it, after minutes of play (pools grown, every tile variant
// met, the powers' effects started many times), counted over many run frames, tile spawns included.
// The target is 0. Reports allocations per frame, the frames that allocated, and where the
// allocations came from (the stacks are printed to stderr); `allocs_cross_promo` are those made
// under the menu's cross-promotion check, `allocs_other` the rest.
//
//   build/default/warm_run_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/CountingAllocator.h"
#include "bench/support/AllocationSites.h"
#include "bench/support/GameScene.h"

namespace {

using benchsupport::AllocationSites;
using benchsupport::GameScene;
using benchsupport::InRun;

// range(0): minutes of play before measuring; range(1): run frames counted.
void BM_WarmRunAllocations(benchmark::State& state) {
    const int warmMinutes = static_cast<int>(state.range(0));
    const long target = static_cast<long>(state.range(1));
    GameScene game(warmMinutes * 60 * 60, {"--fx-powers", "all"});
    if (!game.ok()) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    AllocationSites sites;
    long allocations = 0, frames = 0, framesWithAllocations = 0;
    for (auto _ : state) {
        while (frames < target) {
            // Menu, start and death frames are played uncounted until the next run frame.
            if (!InRun()) game.ToRun();
            const std::size_t mark = sites.recorded();
            sites.Start();
            const long before = g_allocations.load();
            game.engine().RunFrame();
            const long made = g_allocations.load() - before;
            sites.Stop();
            if (!InRun()) { // the frame a run ends in starts the death or the menu
                sites.Rewind(mark);
                continue;
            }
            allocations += made;
            framesWithAllocations += made > 0;
            ++frames;
        }
    }
    const std::size_t promo = sites.CountThrough("CheckCrosSPromo");
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocations);
    state.counters["allocs_cross_promo"] = static_cast<double>(promo);
    state.counters["allocs_other"] = static_cast<double>(allocations) - static_cast<double>(promo);
    std::fprintf(stderr, "warm run after %d min, %ld run frames:\n", warmMinutes, frames);
    sites.Print(stderr);
}
BENCHMARK(BM_WarmRunAllocations)
    ->Args({9, 6000})
    ->Args({9, 36000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
