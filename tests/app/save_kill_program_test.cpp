// The game killed at every point of every save of a short bot game: what it reads back at the next
// start is exactly the last save that completed, objectives and all.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/anticheat/IntEnc.h"
#include "game/services/gameservice/LocalGameService.h"
#include "game/utils/SPlayerPrefs.h"
#include "game/utils/SavedKeys.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using engine::FilePreferences;
using engine::PreferenceMap;

// Past the tutorial, so runs end through the resurrection screen and objectives move.
void WriteStartSave(const fs::path& dir) {
    engine::Preferences::Install(std::make_unique<FilePreferences>(dir));
    for (int step = 1; step <= 3; ++step)
        SavedKeys::Write(SavedKeys::Tut(step), 1);
    SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(2));
    SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(3));
    ASSERT_TRUE(engine::Preferences::Instance().Save());
    engine::Preferences::Install(nullptr);
}

struct Outcome {
    bool killed = false;
    int code = -1;
};

// Plays three short bot runs in a copy of `start`, killed at `kill` ("N:POINT") unless it is empty.
Outcome Play(const fs::path& start, const fs::path& dir, const std::string& kill) {
    fs::remove_all(dir);
    fs::copy(start, dir, fs::copy_options::recursive);
    const std::string cmd = (kill.empty() ? "" : "VELDARO_TEST_KILL_SAVE=" + kill + " ") +
                            VELDARO_BINARY_DIR "/veldaro --headless --autorun --bot --runs 3 --seed 11 "
                                               "--max-run-seconds 6 --data-dir '" +
                            dir.string() + "' >/dev/null 2>&1";
    // The shell reports a child killed by a signal as 128 + the signal.
    const int status = std::system(cmd.c_str());
    Outcome o;
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.killed = o.code == 128 + SIGKILL;
    return o;
}

// The saved state as the game reads it. A protected record's text is salted afresh by every
// process, so records compare by the value they hold.
PreferenceMap ReadBack(const fs::path& dir, std::string& trouble) {
    auto prefs = std::make_unique<FilePreferences>(dir);
    if (prefs->HoldsDamagedFile()) trouble = "the current file is damaged";
    if (prefs->LoadedGeneration() != 0) trouble = "the current file was not the one read";
    FilePreferences* read = prefs.get();
    engine::Preferences::Install(std::move(prefs));
    std::vector<RecordKey> records = {SavedKeys::PlayerSouls, SavedKeys::PlayerGems, SavedKeys::PlayerLevel};
    for (int rank = 0; rank < LocalGameService::kRanks; ++rank) {
        records.push_back(SavedKeys::GSBoardScore(rank));
        records.push_back(SavedKeys::GSBoardDistance(rank));
    }
    for (const RecordKey& r : records) {
        const bool has = SPlayerPrefs::HasKey(r.name);
        const int value = SavedKeys::Read(r).GetValue();
        if (!has) continue;
        SPlayerPrefs::SetString(r.name, u"");
        read->SetInt("record " + r.name, value);
    }
    PreferenceMap values = read->Values();
    engine::Preferences::Install(nullptr);
    return values;
}

TEST(SaveKillProgram, AKillAtAnyPointOfAnySaveLeavesTheLastCompletedSave) {
    engine::Log::SetEcho(false);
    ASSERT_TRUE(SPlayerPrefs::ReloadSettings());
    TempFolder work;
    const fs::path start = work.path() / "start", dir = work.path() / "play";
    WriteStartSave(start);
    std::string trouble;

    // The whole game once, without a kill.
    ASSERT_EQ(Play(start, dir, "").code, 0);
    const PreferenceMap finished = ReadBack(dir, trouble);

    std::vector<PreferenceMap> completed = {ReadBack(start, trouble)}; // before the first save
    int points = 0;
    for (int save = 1;; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        bool reached = false;
        for (const std::string& point : FilePreferences::KillPoints()) {
            SCOPED_TRACE(point);
            const Outcome o = Play(start, dir, std::to_string(save) + ":" + point);
            if (!o.killed) {
                // The game ended first: the save before it was its last.
                ASSERT_EQ(o.code, 0);
                continue;
            }
            reached = true;
            ++points;
            const PreferenceMap back = ReadBack(dir, trouble);
            ASSERT_EQ(trouble, "");
            if (point == "main-renamed") {
                EXPECT_NE(back, completed.back()) << "a save that changed nothing was written";
                completed.push_back(back);
            } else {
                EXPECT_EQ(back, completed.back()) << "not the last completed save";
            }
        }
        if (!reached) break;
        ASSERT_LT(save, 100) << "the game never stops saving";
    }
    EXPECT_EQ(completed.back(), finished) << "the game ended with changes that no save holds";
    // Three runs end with at least three saves, and the objectives are in them.
    EXPECT_GE(completed.size(), 4u);
    engine::Preferences::Install(std::make_unique<engine::MemoryPreferences>(finished));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ChallengeSaved), 1);
    engine::Preferences::Install(nullptr);
    std::printf("%d kill points over %zu saves\n", points, completed.size() - 1);
    engine::Log::SetEcho(true);
}

} // namespace
