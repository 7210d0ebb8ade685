// Localization costs: the language file is read once at start-up; look-ups run whenever a text is
// shown or rebuilt (HUD counters, menus), several per frame at worst.
#include "game/localization/LocalizationController.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ParseLanguageFile(benchmark::State& state) {
    std::string text = engine::Resources::LoadText("Localization/Localization_German.xml").value_or("");
    for (auto _ : state) {
        LocalizedStrings table;
        benchmark::DoNotOptimize(LocalizationFile::Parse(text, table));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseLanguageFile);

void BM_GetStr(benchmark::State& state) {
    engine::Log::SetEcho(false);
    LocalizationController::Instance(); // loaded outside the timing
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocalizationController::GetStr("LEVEL_ID"));
        benchmark::DoNotOptimize(LocalizationController::GetStr("Collect {0} Souls"));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_GetStr);

void BM_GetStrWithTag(benchmark::State& state) {
    engine::Log::SetEcho(false);
    LocalizationController::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalizationController::GetStr("NOTIFY_{*}", "3"));
}
BENCHMARK(BM_GetStrWithTag);

void BM_GetStrMissingKey(benchmark::State& state) {
    engine::Log::SetEcho(false);
    LocalizationController::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalizationController::GetStr("NO_SUCH_KEY_IN_THE_TABLE"));
}
BENCHMARK(BM_GetStrMissingKey);

} // namespace
