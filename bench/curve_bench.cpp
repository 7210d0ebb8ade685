// Curve evaluation and number text: both run per frame (tuning curves, HUD counters).
#include "engine/curve/AnimationCurve.h"
#include "engine/text/Format.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {
AnimationCurve MakeCurve(bool weighted) {
    std::vector<Keyframe> keys;
    for (int i = 0; i < 16; ++i) {
        // Sixteen keys at times 0 to 15, values cycling through 0, 2, 4, 1, 3: key 3 gets 21 % 5 =
        // 1.
        Keyframe k(static_cast<float>(i), static_cast<float>((i * 7) % 5), 0.5f, -0.25f);
        if (weighted) {
            // Set on every key, so each segment has weights at both ends.
            k.inWeight = 0.6f;
            k.outWeight = 0.2f;
            k.weightedMode = WeightedMode::Both;
        }
        keys.push_back(k);
    }
    return AnimationCurve(keys);
}

void BM_CurveHermite(benchmark::State& state) {
    const AnimationCurve c = MakeCurve(false);
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Evaluate(t));
        // One sweep takes about 1,155 evaluations and reaches every segment; t restarts only after
        // passing 15, so the last one lies just beyond the final key.
        t = t > 15 ? 0 : t + 0.013f;
    }
}
BENCHMARK(BM_CurveHermite);

void BM_CurveWeighted(benchmark::State& state) {
    const AnimationCurve c = MakeCurve(true);
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Evaluate(t));
        t = t > 15 ? 0 : t + 0.013f;
    }
}
BENCHMARK(BM_CurveWeighted);

void BM_FloatToString(benchmark::State& state) {
    float f = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToString(f));
        // Gives 0.1, 1.47, 2.84 and so on, so the text differs from pass to pass.
        f += 1.37f;
    }
}
BENCHMARK(BM_FloatToString);

void BM_IntToStringN0(benchmark::State& state) {
    int v = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToString(v, "N0"));
        v += 7919;
    }
}
BENCHMARK(BM_IntToStringN0);
} // namespace
