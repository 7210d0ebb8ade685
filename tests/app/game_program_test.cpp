// The program with the game's scene: start-up, --autorun, and the saved game in --data-dir.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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

ProgramRun Veldaro(const std::string& args) {
    return RunHeadlessProgram(args, "");
}

std::string DataDir(const TempFolder& d) {
    return "--data-dir '" + d.path().string() + "'";
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A save with totals and a level, written the way the game writes it.
void WriteSave(const std::filesystem::path& dir, int souls, int gems, int level) {
    engine::Log::SetEcho(false);
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir));
    SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(souls));
    SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(gems));
    SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(level));
    ASSERT_TRUE(engine::Preferences::Instance().Save());
    engine::Preferences::Install(nullptr);
    engine::Log::SetEcho(true);
}

TEST(GameProgram, StartsTheGameWithoutErrorsAndKeepsItsProgressAtQuit) {
    TempFolder dir;
    ProgramRun r = Veldaro("--frames 600 --seed 3 " + DataDir(dir));
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(r.summary.is_object());
    EXPECT_EQ(r.summary["scene"], "Scenes/Main");
    EXPECT_EQ(r.summary["errors"], 0);
    EXPECT_EQ(r.summary["warnings"], 0);
    EXPECT_EQ(r.summary["runs"], 0);
    EXPECT_EQ(r.summary["PlayerLevel"], 1);

    engine::FilePreferences saved(dir.path());
    EXPECT_EQ(saved.GetInt("InroDone"), 1); // the first launch was recorded
}

TEST(GameProgram, AutorunPlaysRunsAndEndsThem) {
    TempFolder dir;
    // A fresh save: the bot skips the first launch's intro before it starts a run.
    ProgramRun r = Veldaro("--autorun --frames 1800 --seed 5 " + DataDir(dir));
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.summary["errors"], 0);
    EXPECT_GE(r.summary["runs"].get<int>(), 1);
    engine::FilePreferences saved(dir.path());
    EXPECT_GE(saved.GetInt("GA_LevelRun"), 1);
}

TEST(GameProgram, AutorunRunsEndThroughTheResurrectionScreensCountdown) {
    TempFolder dir;
    // Past the tutorial, so a death opens the screen. Each run here dies within a few seconds; ended
    // only by the 20 s limit, a minute would hold two runs, through the 10 s countdown three.
    ProgramRun r = Veldaro("--autorun --save-preset tutorial-done --frames 3600 --seed 9 " + DataDir(dir));
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(r.summary.is_object());
    EXPECT_EQ(r.summary["errors"], 0);
    const int runs = r.summary["runs"].get<int>();
    EXPECT_GE(runs, 3);
    int deaths = 0;
    for (const auto& [type, n] : r.summary["deaths"].items())
        deaths += n.get<int>();
    EXPECT_GE(deaths, runs) << "every run ended after a death";
    EXPECT_EQ(r.summary["resurrections"], 0) << "nobody paid";
}

TEST(GameProgram, AutorunWithTheBotPlaysWholeRunsAndTheTotalsGrow) {
    TempFolder dir;
    ProgramRun r = Veldaro("--autorun --bot --frames 12000 --seed 11 " + DataDir(dir));
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(r.summary.is_object());
    EXPECT_EQ(r.summary["errors"], 0);
    ASSERT_GE(r.summary["runs"].get<int>(), 1) << "a dead runner ends its run after the countdown";
    int souls = 0;
    double distance = 0;
    for (const auto& run : r.summary["runResults"]) {
        souls += run["souls"].get<int>();
        distance += run["distance"].get<double>();
    }
    EXPECT_GT(distance, 100) << "the bot steers, so runs go well past the first obstacles";
    EXPECT_EQ(r.summary["Player_Souls"].get<int>(), souls) << "saved totals are the runs' souls";
}

TEST(GameProgram, PickUpsAreLaidOnTheTrackAndGemsCollectedAreSaved) {
    TempFolder dir;
    // Pick-ups are rare (a few in the 2 km or so these runs cover), so the seed is one whose runs meet some.
    ProgramRun r = Veldaro("--autorun --bot --frames 24000 --seed 13 " + DataDir(dir));
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(r.summary.is_object());
    int picked = 0;
    for (const auto& [kind, n] : r.summary["pickUps"].items())
        picked += n.get<int>();
    EXPECT_GT(picked, 0) << "the scene's pick-up object is laid on tiles and collected";
    // Gems of the finished runs are saved (a run cut off by the frame limit saves nothing); level
    // rewards may add more.
    int savedGems = 0;
    for (const auto& run : r.summary["runResults"])
        savedGems += run["pickUps"]["gem"].get<int>() - run["gemsPaid"].get<int>();
    EXPECT_GE(r.summary["Player_Gems"].get<int>(), savedGems);
}

TEST(GameProgram, ReadsTheStoredTotalsAndLevel) {
    TempFolder dir;
    WriteSave(dir.path(), 1500, 12, 4);
    ProgramRun r = Veldaro("--frames 60 " + DataDir(dir));
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.summary["Player_Souls"], 1500);
    EXPECT_EQ(r.summary["Player_Gems"], 12);
    EXPECT_EQ(r.summary["PlayerLevel"], 4);
}

TEST(GameProgram, ADamagedOrHandEditedSaveStartsWithDefaultsAndIsKept) {
    TempFolder good;
    WriteSave(good.path(), 900, 40, 6);
    const std::string valid = ReadFile(good.path() / "prefs.json");
    std::string edited = valid;
    // Someone raised a number by hand; the file no longer matches its checksum.
    const std::size_t digit = edited.find_first_of("123456789", edited.find("\n"));
    ASSERT_NE(digit, std::string::npos);
    edited[digit] = edited[digit] == '9' ? '8' : static_cast<char>(edited[digit] + 1);

    struct Case {
        const char* what;
        std::string contents;
    };
    for (const Case& c :
         {Case{"garbage", "\x01\x02 not a save {{{"}, Case{"truncated", valid.substr(0, valid.size() / 2)},
          Case{"hand-edited", edited}, Case{"empty", ""}}) {
        TempFolder dir;
        WriteFile(dir.path() / "prefs.json", c.contents);
        ProgramRun r = Veldaro("--autorun --frames 900 " + DataDir(dir));
        ASSERT_EQ(r.code, 0) << c.what;
        ASSERT_TRUE(r.summary.is_object()) << c.what;
        EXPECT_TRUE(r.summary["loaded"].get<bool>()) << c.what;
        EXPECT_EQ(r.summary["PlayerLevel"], 1) << c.what;
        EXPECT_EQ(r.summary["Player_Souls"], 0) << c.what;
        EXPECT_EQ(r.summary["Player_Gems"], 0) << c.what;
        // Nothing is lost: the damaged file is kept beside the new save.
        if (!c.contents.empty()) {
            EXPECT_EQ(ReadFile(dir.path() / "prefs.json.damaged"), c.contents) << c.what;
        }
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.json")) << c.what;
    }
}

} // namespace
