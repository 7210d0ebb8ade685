// Cost of the preference store's flush (the hitch at save points) and of protected-value traffic.
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/anticheat/IntEnc.h"
#include "game/utils/SPlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// mkdtemp fills in the six X's within the string itself, so the template has to be a writable
// std::string, and the returned path names a folder that already exists. Each call makes a new
// one, which the caller has to delete.
std::filesystem::path BenchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "veldaro-prefs-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

// A store the size of a well-played game's: ~150 plain keys and a stored challenge's scrambled keys.
void FillTypicalStore() {
    // Writes go to whichever store is installed at the time of the call, so the callers run
    // Install first.
    auto& store = engine::Preferences::Instance();
    for (int i = 0; i < 150; ++i)
        store.SetInt("Plain key " + std::to_string(i), i * 37);
    for (int i = 0; i < 60; ++i)
        SPlayerPrefs::SetInt("ri_value" + std::to_string(i), i);
    for (const char* k : {"Player_Souls", "Player_Gems", "Player_Level"})
        IntEnc(123456).SerializeStr(k);
}

void BM_FileSaveTypicalStore(benchmark::State& state) {
    const auto dir = BenchFolder();
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir));
    SPlayerPrefs::ReloadSettings();
    FillTypicalStore();
    for (auto _ : state) {
        engine::Preferences::Instance().SetInt("SessionCount", static_cast<int32_t>(state.iterations()));
        benchmark::DoNotOptimize(engine::Preferences::Instance().Save());
    }
    // The file store is swapped out before its folder goes, so no installed store is left pointing
    // at a deleted path.
    engine::Preferences::Install(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FileSaveTypicalStore)->Unit(benchmark::kMillisecond);

void BM_FileLoadTypicalStore(benchmark::State& state) {
    const auto dir = BenchFolder();
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir));
    SPlayerPrefs::ReloadSettings();
    FillTypicalStore();
    // The timed objects share only the folder with the installed store, so the keys must be on
    // disk before the loop starts.
    engine::Preferences::Instance().Save();
    for (auto _ : state) {
        // Built and destroyed on every pass, so the time covers both, along with one key lookup.
        engine::FilePreferences loaded(dir);
        benchmark::DoNotOptimize(loaded.HasKey("SessionCount"));
    }
    engine::Preferences::Install(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FileLoadTypicalStore)->Unit(benchmark::kMicrosecond);

void BM_IntEncAddValue(benchmark::State& state) {
    IntEnc souls;
    for (auto _ : state)
        benchmark::DoNotOptimize(souls.AddValue(1));
}
BENCHMARK(BM_IntEncAddValue);

void BM_RecordWriteAndRead(benchmark::State& state) {
    // A store in memory keeps disk work out of the figure.
    engine::Preferences::Install(std::make_unique<engine::MemoryPreferences>());
    SPlayerPrefs::ReloadSettings();
    IntEnc souls = 98765;
    for (auto _ : state) {
        // Writing under the same name each pass replaces the record, so the store doesn't grow
        // with the iteration count.
        souls.SerializeStr("Player_Souls");
        benchmark::DoNotOptimize(IntEnc::DeSerializeFromStr("Player_Souls", 0).GetValue());
    }
    engine::Preferences::Install(nullptr);
}
BENCHMARK(BM_RecordWriteAndRead);

} // namespace
