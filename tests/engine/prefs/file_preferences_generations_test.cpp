// Earlier saves kept beside the current file: a damaged current file loads the newest good one.
#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using engine::FilePreferences;
using engine::Log;

namespace {
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, not an
// error.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Needs a file with at least one byte. The length stays the same, so the damage shows only in the
// contents.
void Damage(const fs::path& p) {
    std::string bytes = Slurp(p);
    bytes[bytes.size() / 2] ^= 0x01; // one flipped bit
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The "state" a single file holds, read as a store of its own.
int StateOf(const fs::path& file) {
    // The copy gets the current file's name in a folder with no other generations, so the store
    // cannot fall back on a neighbour. A damaged copy therefore gives -1 rather than an older
    // state.
    TempFolder alone;
    fs::copy_file(file, alone.path() / FilePreferences::kFileName);
    return FilePreferences(alone.path()).GetInt("state", -1);
}

// Three saves: "state" 1, 2, 3 (the current file holds 3).
void ThreeSaves(const fs::path& dir) {
    // Each pass changes the value, because saving unchanged data does not rotate the files.
    // Afterwards the current file holds 3, generation 1 holds 2 and generation 2 holds 1. A failed
    // ASSERT leaves only this helper, not the calling test.
    FilePreferences prefs(dir);
    for (int k = 1; k <= 3; ++k) {
        prefs.SetInt("state", k);
        ASSERT_TRUE(prefs.Save());
    }
}

class Generations : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Cleared before the three saves, so a warning raised by those saves counts in a test too.
        Log::Clear();
        ThreeSaves(dir.path());
    }
    void TearDown() override { Log::SetEcho(true); }
    // The probe exists only to be asked for paths, yet building it loads the folder, which can
    // write to the log when files there are damaged.
    fs::path File(int g) {
        FilePreferences probe(dir.path());
        return g == 0 ? probe.Path() : probe.GenerationPath(g);
    }
    TempFolder dir;
};

TEST_F(Generations, EachSaveKeepsTheTwoBeforeIt) {
    FilePreferences prefs(dir.path());
    EXPECT_EQ(prefs.GetInt("state"), 3);
    EXPECT_EQ(prefs.LoadedGeneration(), 0);
    EXPECT_EQ(FilePreferences(dir.path()).GetInt("state"), 3);
    for (int g = 1; g <= 2; ++g)
        EXPECT_EQ(StateOf(File(g)), 3 - g) << "generation " << g;
    // Three saves leave the current file and two generations; nothing may appear in a third slot.
    EXPECT_FALSE(fs::exists(File(3)));
    EXPECT_EQ(Log::WarningCount() + Log::ErrorCount(), 0u);
}

TEST_F(Generations, ADamagedSaveLoadsTheNewestGoodGenerationAndSaysWhich) {
    struct Case {
        const char* what;
        std::vector<int> damaged; // files to damage: 0 current, 1 and 2 the generations
        int expectState;          // -1: nothing good is left
        // Zero stands both for the current file and for nothing loaded, so expectState is needed
        // to tell the two apart.
        int expectGeneration;
    };
    const Case cases[] = {
        {"current damaged", {0}, 2, 1},
        {"current and newer generation damaged", {0, 1}, 1, 2},
        {"everything damaged", {0, 1, 2}, -1, 0},
        {"current missing", {}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps the damage of one from reaching the next.
        TempFolder d;
        ThreeSaves(d.path());
        // Built while the files are still good and used below only for its paths.
        FilePreferences layout(d.path());
        for (int g : c.damaged)
            Damage(g == 0 ? layout.Path() : layout.GenerationPath(g));
        // An empty damage list stands for the case where the current file is gone altogether.
        if (c.damaged.empty()) fs::remove(layout.Path());
        // Removes messages from earlier cases, so the text searched for below must come from the
        // load that follows.
        Log::Clear();
        FilePreferences prefs(d.path());
        EXPECT_EQ(prefs.GetInt("state", -1), c.expectState);
        EXPECT_EQ(prefs.LoadedGeneration(), c.expectGeneration);
        if (c.expectState > 0)
            EXPECT_TRUE(Log::Contains("loaded the previous save \"" +
                                      layout.GenerationPath(c.expectGeneration).string() + "\""));
        else
            EXPECT_TRUE(Log::Contains("no good save was found; starting with empty preferences"));

        // Playing on saves over the damage without losing it, and keeps the loaded save as the
        // newest generation.
        prefs.SetInt("state", 10);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(FilePreferences(d.path()).GetInt("state"), 10);
        // With the current file missing there is nothing to set aside, so no ".damaged" copy is
        // expected there.
        if (!c.damaged.empty()) {
            EXPECT_TRUE(fs::exists(layout.Path().string() + ".damaged"));
        }
        if (c.expectState > 0) {
            // With files 0 and 1 damaged, state 1 was loaded from generation 2; after the save it
            // must sit in generation 1, in place of the damaged file there.
            EXPECT_EQ(StateOf(layout.GenerationPath(1)), c.expectState);
        }
    }
}

TEST_F(Generations, AnUnchangedSaveWritesNothing) {
    FilePreferences prefs(dir.path());
    const auto before = fs::last_write_time(File(1));
    const std::string gen1 = Slurp(File(1));
    ASSERT_TRUE(prefs.Save());
    // A rotation would have put state 3 here in place of 2, so the bytes would differ.
    EXPECT_EQ(Slurp(File(1)), gen1) << "an unchanged save rotated the generations";
    EXPECT_EQ(fs::last_write_time(File(1)), before);
    // The call still counts as a save although nothing was written.
    EXPECT_EQ(prefs.saves(), 1);
}

TEST(SaveBatch, SavesInsideABatchBecomeOneWhenTheOutermostCloses) {
    engine::MemoryPreferences store;
    {
        engine::SaveBatch outer(store);
        store.SetInt("a", 1);
        // Inside a batch Save reports success at once, while the real save waits for the outermost
        // batch to close.
        EXPECT_TRUE(store.Save());
        {
            engine::SaveBatch inner(store);
            store.SetInt("b", 2);
            store.Save();
        }
        EXPECT_EQ(store.saves(), 0) << "the inner batch saved on its own";
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    EXPECT_EQ(store.saves(), 1);
    EXPECT_FALSE(store.HasUnsavedChanges());
    {
        engine::SaveBatch quiet(store); // no save asked for: none made
        store.SetInt("c", 3);
    }
    // Closing the batch does not save by itself: "c" was set without a Save call, so the count
    // stays at 1.
    EXPECT_EQ(store.saves(), 1);
}

TEST(SaveFailures, AreCounted) {
    Log::SetEcho(false);
    TempFolder dir;
    // A regular file stands where a parent folder is needed, so the store's folder cannot be
    // created and Save has to fail.
    fs::path blocked = dir.path() / "file-not-folder";
    std::ofstream(blocked) << "x";
    FilePreferences prefs(blocked / "veldaro");
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.saveFailures(), 1);
    EXPECT_EQ(prefs.saves(), 0);
    Log::SetEcho(true);
}

} // namespace
