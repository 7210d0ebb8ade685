// veldaro --settings and --set, and the promise that the sound, motion, colour and text settings
// never change a run: the bot plays the same runs with all of them changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/core/GameState.h"
#include "game/progression/SavePreset.h"
#include "game/settings/Settings.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/ProgramRun.h"

namespace {

// The single quotes keep the path one shell word.
std::string DataDir(const TempFolder& d) {
    return "--data-dir '" + d.path().string() + "'";
}

// A file that can't be opened reads as empty text, so a deleted save also differs from a saved
// text that isn't empty.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The calls share one folder on purpose: each one starts from the save that the call before left.
TEST(SettingsProgram, PrintsAndChangesSettingsAndRefusesBadOnesWithoutTouchingTheSave) {
    TempFolder dir;
    ProgramRun r = RunHeadlessProgram("--settings " + DataDir(dir));
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(r.summary.is_object());
    EXPECT_EQ(r.summary["musicVolume"], 100);
    EXPECT_EQ(r.summary["keyJump"], "W");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json")) << "printing writes nothing";

    r = RunHeadlessProgram("--set musicVolume=40 " + DataDir(dir));
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.summary["musicVolume"], 40);
    // Jump takes Space here, which is what makes keySlide=Space a clash in the list below.
    r = RunHeadlessProgram("--set keyJump=Space " + DataDir(dir));
    ASSERT_EQ(r.code, 0);
    // The whole text is the reference, so even a rewrite with other bytes would show.
    const std::string saved = ReadFile(dir.path() / "prefs.json");

    // The entries cover a value out of range, an empty value, an unknown key name, a key already
    // in use, an unknown setting, a missing '=', a missing name and a switch set to 2.
    for (const char* bad : {"musicVolume=140", "musicVolume=", "keyJump=Nope", "keySlide=Space", "loudness=3",
                            "musicVolume", "=4", "cameraShake=2"}) {
        SCOPED_TRACE(bad);
        r = RunHeadlessProgram(std::string("--set '") + bad + "' " + DataDir(dir));
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(ReadFile(dir.path() / "prefs.json"), saved) << "the save is untouched";
    }
    r = RunHeadlessProgram("--settings " + DataDir(dir));
    EXPECT_EQ(r.summary["musicVolume"], 40);
    EXPECT_EQ(r.summary["keyJump"], "Space");
}

// A save past the tutorial; with `changed`, every setting that is no control at a value other than
// its default.
void PrepareSave(const std::filesystem::path& dir, bool changed) {
    engine::Log::SetEcho(false);
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir));
    ResetGameState();
    // Applied is required because the preset leaves a store that already holds a save alone, so
    // the folder must be new.
    ASSERT_EQ(SavePreset::Apply("tutorial-done"), SavePreset::Result::Applied);
    for (const SettingInfo& s : Settings::Table()) {
        if (!changed) break;
        if (s.group == SettingGroup::Controls) continue;
        int v = 0;
        // A switch is flipped by 1 - default. A number goes to its maximum, unless that is its
        // default: with range 0 to 100, step 10 and default 100 it becomes 10, with default 50 it
        // becomes 100.
        if (s.kind == SettingKind::Switch)
            v = 1 - Settings::Default(s.id);
        else
            v = Settings::Default(s.id) == s.max ? s.min + s.step : s.max;
        // Set answers with an empty text when it accepts the value.
        ASSERT_EQ(Settings::Set(s.id, v), "") << s.name;
    }
    // The values must be committed before the store is dropped, since the program reads them from
    // the file.
    ASSERT_TRUE(Settings::Commit());
    engine::Preferences::Install(nullptr);
    ResetGameState();
    engine::Log::SetEcho(true);
}

TEST(SettingsProgram, SoundMotionColourAndTextSettingsNeverChangeARun) {
    TempFolder plain, changed;
    PrepareSave(plain.path(), false);
    PrepareSave(changed.path(), true);
    // Both sessions get the same seed and flags, so the settings are the one planned difference
    // between them.
    const std::string play = "--autorun --bot --runs 2 --frames 30000 --seed 21 ";
    ProgramRun a = RunHeadlessProgram(play + DataDir(plain));
    ProgramRun b = RunHeadlessProgram(play + DataDir(changed));
    ASSERT_EQ(a.code, 0);
    ASSERT_EQ(b.code, 0);
    ASSERT_TRUE(a.summary.contains("runResults"));
    // Without this check two empty lists would compare equal and prove nothing.
    ASSERT_EQ(a.summary["runResults"].size(), 2u);
    EXPECT_EQ(a.summary["runResults"], b.summary["runResults"]);
    EXPECT_EQ(a.summary["Player_Souls"], b.summary["Player_Souls"]);
    EXPECT_EQ(b.summary["errors"], 0);
    // The changed save kept its settings through the session.
    ProgramRun s = RunHeadlessProgram("--settings " + DataDir(changed));
    // These are the values PrepareSave chose: a switch that was on became 1 - 1 = 0.
    EXPECT_EQ(s.summary["cameraShake"], false);
    EXPECT_EQ(s.summary["hudTextSize"], 150);
}

} // namespace
