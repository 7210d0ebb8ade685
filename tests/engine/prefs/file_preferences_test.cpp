/*
 * Checks what the file store does when its file is missing, damaged or impossible to write, and
 * that extra whitespace does not stop a file from being read. ValidFile encodes a small map, a
 * damage function turns those bytes into a broken variant, and Spit puts them on disk. That has to
 * happen before the store is built, because the constructor is what reads the file and logs the
 * damage. The log's counters are shared by all tests, so error checks compare against a count
 * taken beforehand.
 */
#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/PrefsFileFormat.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using engine::FilePreferences;
using engine::Log;

namespace {
namespace fs = std::filesystem;

// A missing file reads as an empty string, so comparing with non-empty text also proves that the
// file exists.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The folder must already exist. The stream closes on return, so the bytes are on disk before a
// store reads them.
void Spit(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Holds one value of each type. The damage cases search the text for "1234", so that number has to
// stay in it.
std::string ValidFile() {
    engine::PreferenceMap m;
    m["Global Score"] = int32_t{1234};
    m["name"] = std::u16string(u"Runner");
    m["form"] = 0.5f;
    return engine::EncodePrefsFile(m);
}

// The count must come from the same run of the log: after a Log::Clear in between, the unsigned
// subtraction could wrap to a huge number.
std::size_t ErrorsSince(std::size_t before) {
    return Log::ErrorCount() - before;
}

// A plain function pointer, so the lambdas in the table cannot capture anything. Each gets its own
// copy of the valid bytes and may change it freely.
struct DamageCase {
    const char* name;
    std::string (*damage)(std::string valid);
};

const DamageCase kDamage[] = {
    {"truncated", [](std::string v) { return v.substr(0, v.size() / 2); }},
    {"lastByteLost", [](std::string v) { return v.substr(0, v.size() - 2); }},
    {"garbage", [](std::string) { return std::string("\x01\xFF\xFEnot json at all", 18); }},
    {"emptyFile", [](std::string) { return std::string(); }},
    {"editedChecksum",
     [](std::string v) {
         // The marker is 8 characters long, so this lands on the first character of the checksum
         // itself. Swapping in 0, or 1 where a 0 already stands, makes sure it really changes.
         std::size_t at = v.find("fnv1a64:") + 8;
         v[at] = v[at] == '0' ? '1' : '0';
         return v;
     }},
    {"editedValue",
     [](std::string v) {
         // The replacement has the same length and is still a number, so the text parses and only
         // the checksum gives the edit away.
         v.replace(v.find("1234"), 4, "9999");
         return v;
     }},
    {"otherJson", [](std::string) { return std::string("{\"Global Score\": 5}"); }},
};

// A first start is not an error: neither the folder nor the file exists, and the store just begins
// empty.
TEST(FilePreferences, MissingFileIsEmptyAndQuiet) {
    TempFolder dir;
    std::size_t before = Log::ErrorCount();
    FilePreferences prefs(dir.path() / "not yet made");
    EXPECT_FALSE(prefs.HoldsDamagedFile());
    EXPECT_FALSE(prefs.HasKey("Global Score"));
    EXPECT_EQ(ErrorsSince(before), 0u);
    prefs.SetInt("a", 1);
    EXPECT_TRUE(prefs.Save()); // creates the folder
    EXPECT_EQ(FilePreferences(dir.path() / "not yet made").GetInt("a"), 1);
}

TEST(FilePreferences, DamagedFileIsReportedOnceReadAsEmptyAndKept) {
    for (const DamageCase& c : kDamage) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path file = dir.path() / FilePreferences::kFileName;
        const std::string damaged = c.damage(ValidFile());
        Spit(file, damaged);

        std::size_t before = Log::ErrorCount();
        FilePreferences prefs(dir.path());
        // Exactly one error per load; the lookups below must not report the damage again.
        EXPECT_EQ(ErrorsSince(before), 1u);
        EXPECT_TRUE(Log::Contains("Preferences: \"" + file.string() + "\" is damaged"));
        EXPECT_TRUE(prefs.HoldsDamagedFile());
        EXPECT_FALSE(prefs.HasKey("Global Score"));
        EXPECT_EQ(prefs.GetInt("Global Score", -1), -1);

        // Reading and setting values leaves the damaged file alone until the next save.
        prefs.SetInt("Global Score", 7);
        EXPECT_EQ(Slurp(file), damaged);
        EXPECT_FALSE(fs::exists(file.string() + ".damaged"));

        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HoldsDamagedFile());
        // The damaged bytes are kept unchanged under the new name, so the save does not destroy
        // what might still be recovered.
        EXPECT_EQ(Slurp(file.string() + ".damaged"), damaged);
        FilePreferences reread(dir.path());
        EXPECT_FALSE(reread.HoldsDamagedFile());
        EXPECT_EQ(reread.GetInt("Global Score"), 7);
    }
}

TEST(FilePreferences, AnEarlierDamagedCopyIsNeverOverwritten) {
    TempFolder dir;
    const fs::path file = dir.path() / FilePreferences::kFileName;
    Spit(file.string() + ".damaged", "first");
    Spit(file, "second");
    FilePreferences prefs(dir.path());
    // Nothing was set, yet this save still has to move the damaged file aside.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Slurp(file.string() + ".damaged"), "first");
    // The name ".damaged" is taken, so the next copy gets a number.
    EXPECT_EQ(Slurp(file.string() + ".damaged.2"), "second");
}

TEST(FilePreferences, FailedSaveReturnsFalseAndKeepsTheOldFile) {
    TempFolder dir;
    const fs::path file = dir.path() / FilePreferences::kFileName;
    {
        FilePreferences prefs(dir.path());
        prefs.SetInt("kept", 1);
        ASSERT_TRUE(prefs.Save());
    }
    const std::string old = Slurp(file);
    // A folder under this name makes opening it as a file fail, so the save stops before it
    // touches the real file.
    fs::create_directory(file.string() + ".tmp"); // the temporary file cannot be created
    FilePreferences prefs(dir.path());
    // Has to differ from the stored 1, because an unchanged save writes nothing and so could not
    // fail.
    prefs.SetInt("kept", 2);
    std::size_t before = Log::ErrorCount();
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(ErrorsSince(before), 1u);
    EXPECT_EQ(Slurp(file), old);
    EXPECT_EQ(FilePreferences(dir.path()).GetInt("kept"), 1);
}

TEST(FilePreferences, SaveFailsWhenTheFolderCannotBeMade) {
    TempFolder dir;
    // Creating a folder below a regular file fails, whatever rights the test runs with.
    Spit(dir.path() / "blocker", "a file where the folder should be");
    FilePreferences prefs(dir.path() / "blocker" / "veldaro");
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Save());
}

TEST(PrefsFileFormat, ReformattedWhitespaceStillReads) {
    std::string text = ValidFile();
    std::string spaced;
    for (char c : text) {
        spaced += c;
        // Puts a line break after each comma and opening bracket. The text then differs from what
        // was encoded, so the checksum must not depend on the spacing between values.
        if (c == ',' || c == '[') spaced += "\n   ";
    }
    // Commas inside string values would change the data; this store has none.
    auto r = engine::DecodePrefsFile(spaced);
    ASSERT_TRUE(r.values) << r.error;
    EXPECT_EQ(std::get<int32_t>(r.values->at("Global Score")), 1234);
}

} // namespace
