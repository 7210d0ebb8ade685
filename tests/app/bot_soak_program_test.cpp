// The program's bot over whole runs of the game scene: runs end cleanly, the saved totals follow
// the runs' figures exactly, and the bot meets every obstacle type the tiles use.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/anticheat/IntEnc.h"
#include "game/utils/SavedKeys.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/ProgramRun.h"

namespace {

// A save past the tutorial with some souls and gems.
void WriteSave(const std::filesystem::path& dir, int souls, int gems) {
    engine::Log::SetEcho(false);
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir));
    for (int step = 1; step <= 3; ++step)
        SavedKeys::Write(SavedKeys::Tut(step), 1);
    SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(2));
    SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(souls));
    SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(gems));
    ASSERT_TRUE(engine::Preferences::Instance().Save());
    engine::Preferences::Install(nullptr);
    engine::Log::SetEcho(true);
}

TEST(BotSoakProgram, ShortSoakKeepsTheSavedTotalsEqualToTheStartPlusTheRunsMinusWhatWasPaid) {
    TempFolder dir;
    WriteSave(dir.path(), 100, 6);
    // No ad has fill, so the bot's video offers go unserved and it pays gems to resurrect.
    const ProgramRun r =
        RunHeadlessProgram("--autorun --bot --bot-resurrect --ads-fill 0,0 --runs 25 --seed 5 "
                           "--max-run-seconds 90 --data-dir '" +
                           dir.path().string() + "'");
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(r.summary.is_object());
    EXPECT_EQ(r.summary["errors"], 0);
    EXPECT_EQ(r.summary["runs"], 25);
    const nlohmann::json& runs = r.summary["runResults"];
    ASSERT_EQ(runs.size(), 25u);

    // Run by run: the totals after a run are those after the one before, plus what it brought in,
    // minus what was paid for it.
    int souls = 100, gems = 6, gemsPaid = 0, resurrections = 0;
    for (const nlohmann::json& run : runs) {
        SCOPED_TRACE(run.dump());
        souls += run["souls"].get<int>() - run["soulsPaid"].get<int>();
        gems += run["pickUps"]["gem"].get<int>() - run["gemsPaid"].get<int>();
        EXPECT_EQ(run["savedSouls"].get<int>(), souls);
        EXPECT_EQ(run["savedGems"].get<int>(), gems);
        gemsPaid += run["gemsPaid"].get<int>();
        resurrections += run["resurrections"].get<int>();
        int deaths = 0;
        for (const auto& [type, n] : run["deaths"].items())
            deaths += n.get<int>();
        EXPECT_GE(deaths, run["resurrections"].get<int>()) << "a resurrection follows a death";
    }
    EXPECT_EQ(r.summary["Player_Souls"].get<int>(), souls);
    EXPECT_EQ(r.summary["Player_Gems"].get<int>(), gems);
    EXPECT_GT(gemsPaid, 0) << "with gems to spend the bot resurrects";
    EXPECT_GE(resurrections, 1);
    EXPECT_GT(r.summary["formsStarted"].get<int>(), 0) << "the bot taps the morph button";
    EXPECT_GT(souls, 100) << "the bot collects souls";
    // Every obstacle type of the tile content, met (dodged or not) on the real track.
    const nlohmann::json& met = r.summary["botMet"];
    for (const char* type : {"Crush", "HardCrush", "Fall", "Slip", "Slide", "SlideThrow"})
        EXPECT_GT(met.value(type, 0), 0) << type << " never met: " << met.dump();
}

} // namespace
