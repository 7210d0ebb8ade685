// The program's progression report and the prepared starting save.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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

// English texts whatever the machine's language.
ProgramRun Veldaro(const std::string& args) {
    return RunHeadlessProgram(args, "LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8");
}

// Starts with a space, so callers can append it straight to their last flag. The single quotes
// keep the path one shell word.
std::string DataDir(const TempFolder& d) {
    return " --data-dir '" + d.path().string() + "'";
}

// SavedKeys reads from whichever store is installed, so a store on the folder is installed for
// this one read and dropped again. The program must have exited by then, as the value comes from
// the file it left.
int StoredLevel(const TempFolder& d) {
    engine::Log::SetEcho(false);
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(d.path()));
    const int level = SavedKeys::Read(SavedKeys::PlayerLevel).GetValue();
    engine::Preferences::Install(nullptr);
    engine::Log::SetEcho(true);
    return level;
}

TEST(ProgressReport, EveryRunReportsItsLevelsAndObjectivesFromTheTutorialDoneSave) {
    TempFolder dir;
    // At 60 frames a second, 4000 frames are about 67 s of game time, which has to hold the two
    // runs asked for below.
    ProgramRun r = Veldaro("--autorun --frames 4000 --seed 7 --save-preset tutorial-done" + DataDir(dir));
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(r.summary.is_object());
    EXPECT_EQ(r.summary["errors"], 0);
    EXPECT_EQ(r.summary["levelStart"], 2);

    const nlohmann::json& runs = r.summary["levelRuns"];
    ASSERT_TRUE(runs.is_array());
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.size(), r.summary["runs"].get<std::size_t>());
    // Starts at the preset's level and then follows the report from run to run.
    int level = 2, ups = 0;
    for (const nlohmann::json& run : runs) {
        EXPECT_EQ(run["levelBefore"], level);
        const int after = run["levelAfter"].get<int>();
        // A run raises the level by one at most. If the first entry goes from 2 to 3, ups becomes
        // 1 and the second entry must begin at 3.
        EXPECT_TRUE(after == level || after == level + 1) << run.dump();
        EXPECT_EQ(run["levelUp"].get<bool>(), after > level);
        ups += after > level;
        level = after;
        ASSERT_EQ(run["objectives"].size(), 3u);
        for (const nlohmann::json& o : run["objectives"]) {
            const std::string text = o["text"].get<std::string>();
            EXPECT_FALSE(text.empty());
            // A looked-up text, not its key (keys are upper case with underscores).
            EXPECT_NE(text.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << text;
            const float progress = o["progress"].get<float>();
            EXPECT_GE(progress, 0.0f);
            EXPECT_LE(progress, 1.0f);
        }
    }
    // The summary's own figures must agree with the chain walked above: the last level, the number
    // of rises, and the level in the save.
    EXPECT_EQ(r.summary["levelReached"], level);
    EXPECT_EQ(r.summary["levelUps"], ups);
    EXPECT_EQ(r.summary["PlayerLevel"], level);
}

TEST(ProgressReport, ThePresetMarksTheTutorialDoneOnlyInAnEmptyStore) {
    TempFolder fresh;
    ASSERT_EQ(Veldaro("--frames 30 --save-preset tutorial-done" + DataDir(fresh)).code, 0);
    {
        // The block closes this reader before StoredLevel opens the same folder.
        engine::FilePreferences saved(fresh.path());
        for (int step = 1; step <= 3; ++step)
            EXPECT_EQ(saved.GetInt(SavedKeys::Tut(step).name), 1) << step;
    }
    EXPECT_EQ(StoredLevel(fresh), 2);

    // A real save stays as it is.
    TempFolder played;
    engine::Log::SetEcho(false);
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(played.path()));
    // Level 5 differs from the preset's 2, and no tutorial step is written, so any trace of the
    // preset in this save would show in the two checks below.
    SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(5));
    ASSERT_TRUE(engine::Preferences::Instance().Save());
    // The test's store is saved and dropped before the program opens the folder.
    engine::Preferences::Install(nullptr);
    engine::Log::SetEcho(true);
    ProgramRun r = Veldaro("--frames 30 --save-preset tutorial-done" + DataDir(played));
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.summary["PlayerLevel"], 5);
    // A preset applied here would have made this 1, as it did in the fresh folder.
    EXPECT_EQ(engine::FilePreferences(played.path()).GetInt(SavedKeys::Tut(3).name), 0);

    // An unknown preset is refused before anything is written.
    TempFolder other;
    // Exit code 2 is also what a bad flag gives.
    EXPECT_EQ(Veldaro("--frames 30 --save-preset everything-unlocked" + DataDir(other)).code, 2);
    EXPECT_FALSE(std::filesystem::exists(other.path() / engine::FilePreferences::kFileName));
}

// Without --autorun no run starts, and in an empty folder the level is 1.
TEST(ProgressReport, WithoutRunsTheReportIsEmptyAndTheLevelIsTheStoredOne) {
    TempFolder dir;
    ProgramRun r = Veldaro("--frames 60" + DataDir(dir));
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(r.summary["levelRuns"].empty());
    EXPECT_EQ(r.summary["levelReached"], 1);
    EXPECT_EQ(r.summary["levelUps"], 0);
}

} // namespace
