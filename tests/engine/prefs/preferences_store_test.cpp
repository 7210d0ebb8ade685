/*
 * Runs the same expectations against the memory store and the file store, so the two stay
 * interchangeable. Each round trip test fills the store from Writer and then checks the one from
 * Reader; for files, Reader saves and loads the folder into a second store, so the checks see what
 * was on disk and not what was still in memory. Plain tests at the end cover the installed
 * instance and the default folder. Those two change state of the whole process and put it back
 * before they finish.
 */
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

using engine::FilePreferences;
using engine::MemoryPreferences;
using engine::PreferencesStore;

namespace {

// Runs each behaviour against the memory store and against a file store read back from disk.
class PreferencesRoundTrip : public ::testing::TestWithParam<bool> {
  protected:
    PreferencesStore& Writer() {
        // The file store is made on first use and then kept, so repeated calls add to the same
        // unsaved values.
        if (GetParam()) {
            if (!file_) file_ = std::make_unique<FilePreferences>(dir_.path());
            return *file_;
        }
        return memory_;
    }
    // The store as the next start of the game would see it.
    PreferencesStore& Reader() {
        // The memory store has no disk form, so reader and writer are the same object. For files,
        // Writer must have been called first, as file_ is null until then. A second call replaces
        // reread_ and ends the life of the store returned before.
        if (!GetParam()) return memory_;
        EXPECT_TRUE(file_->Save());
        reread_ = std::make_unique<FilePreferences>(dir_.path());
        EXPECT_FALSE(reread_->HoldsDamagedFile());
        return *reread_;
    }

    // Declared first and so destroyed last: the folder is still there while the stores are torn
    // down.
    TempFolder dir_;
    MemoryPreferences memory_;
    std::unique_ptr<FilePreferences> file_, reread_;
};

// Takes the units one by one, so lone surrogates need no string literal, and the length comes from
// the list, so a zero does not end the string.
std::u16string Units(std::initializer_list<char16_t> units) {
    return std::u16string(units);
}

TEST_P(PreferencesRoundTrip, UnusualCodeUnitsComeBackExactly) {
    std::u16string everyUnit;
    // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the
    // loop. In the result 0xDBFF stands right before 0xDC00, so one valid pair sits among the lone
    // surrogates.
    for (uint32_t u = 0; u <= 0xFFFF; ++u)
        everyUnit.push_back(static_cast<char16_t>(u));
    const std::pair<std::string, std::u16string> cases[] = {
        {"empty", u""},
        {"zero", Units({0})},
        {"zeroInside", Units({u'a', 0, u'b'})},
        {"loneHigh", Units({0xD800})},
        {"loneLow", Units({0xDFFF})},
        {"reversedPair", Units({0xDC00, 0xD800})},
        {"ffff", Units({0xFFFF, 0xFFFE})},
        {"quotesAndBackslash", u"\"\\\n{}"},
        {"plainAscii", u"Player 1 ; 2"},
        {"everyUnit", everyUnit},
    };
    for (const auto& [key, value] : cases)
        Writer().SetString(key, value);
    PreferencesStore& r = Reader();
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(r.HasKey(key)) << key;
        // The default differs from each stored value, so a lost string cannot pass, not even the
        // empty one.
        EXPECT_EQ(r.GetString(key, u"default"), value) << key;
    }
}

TEST_P(PreferencesRoundTrip, KeysWithAnyBytesAndCaseAreDistinct) {
    // The length is given because the zero byte would otherwise end the key after three bytes.
    const std::string odd("\xED\xA0\x80\x00k\x7F", 6); // a lone surrogate's bytes, a zero and DEL
    Writer().SetInt("Key", 1);
    Writer().SetInt("key", 2);
    Writer().SetInt(odd, 3);
    Writer().SetInt("", 4);
    PreferencesStore& r = Reader();
    EXPECT_EQ(r.GetInt("Key"), 1);
    EXPECT_EQ(r.GetInt("key"), 2);
    EXPECT_EQ(r.GetInt(odd), 3);
    EXPECT_EQ(r.GetInt(""), 4);
    EXPECT_FALSE(r.HasKey("KEY"));
}

TEST_P(PreferencesRoundTrip, NumbersComeBackBitExactly) {
    // Covers values that text formats tend to lose: the sign of zero, subnormals, infinities and
    // the payload bits of NaNs.
    const float floats[] = {0.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min() * 3,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7FC00001u), // quiet NaN with a payload
                            std::bit_cast<float>(0xFF800123u), // negative signalling NaN
                            0.1f,
                            1.0f / 3.0f};
    const int32_t ints[] = {0, -1, 1, INT32_MIN, INT32_MAX, 123456789};
    for (std::size_t i = 0; i < std::size(floats); ++i)
        Writer().SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i)
        Writer().SetInt("i" + std::to_string(i), ints[i]);
    PreferencesStore& r = Reader();
    // Compares bits because == would not do: it calls 0.0 and -0.0 equal, and a NaN is unequal
    // even to itself. The default 7 is not in either list, so a missing key shows up.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(r.GetFloat("f" + std::to_string(i), 7.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << i;
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(r.GetInt("i" + std::to_string(i), 7), ints[i]);
}

TEST_P(PreferencesRoundTrip, TypeMismatchAndAbsentKeysGiveTheDefault) {
    Writer().SetFloat("aFloat", 2.5f);
    Writer().SetInt("anInt", 3);
    Writer().SetString("aString", u"12");
    Writer().SetInt("replaced", 1);
    // Setting a key again replaces its type as well as its value, so the int must be gone
    // afterwards.
    Writer().SetString("replaced", u"now a string");
    PreferencesStore& r = Reader();
    // Nothing is converted: 2.5 does not read as the int 2, the int 3 does not read as a float,
    // and the text "12" is not parsed.
    EXPECT_EQ(r.GetInt("aFloat", -1), -1);
    EXPECT_EQ(r.GetString("aFloat", u"d"), u"d");
    EXPECT_EQ(r.GetFloat("anInt", -1.5f), -1.5f);
    EXPECT_EQ(r.GetInt("aString", -1), -1);
    EXPECT_EQ(r.GetInt("replaced", -1), -1);
    EXPECT_EQ(r.GetString("replaced"), u"now a string");
    EXPECT_EQ(r.GetInt("absent"), 0);
    EXPECT_EQ(r.GetFloat("absent"), 0.0f);
    EXPECT_EQ(r.GetString("absent"), u"");
    EXPECT_TRUE(r.HasKey("aFloat")); // a key of another type still exists
}

TEST_P(PreferencesRoundTrip, DeletedKeysAreGoneAfterReload) {
    Writer().SetInt("a", 1);
    Writer().SetInt("b", 2);
    Writer().DeleteKey("a");
    // Deleting a key that does not exist must leave the others alone.
    Writer().DeleteKey("never there");
    PreferencesStore& r = Reader();
    EXPECT_FALSE(r.HasKey("a"));
    EXPECT_EQ(r.GetInt("b"), 2);
    // Takes effect in the store right away, with no save needed.
    r.DeleteAll();
    EXPECT_FALSE(r.HasKey("b"));
}

// Names the two variants by store, with false for memory and true for file; without this they
// would show up as 0 and 1.
INSTANTIATE_TEST_SUITE_P(Stores, PreferencesRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(Preferences, InstanceIsMemoryUntilInstalled) {
    // Passing null brings back the built-in store, so the test does not depend on what ran before
    // it.
    engine::Preferences::Install(nullptr);
    engine::Preferences::Instance().SetInt("x", 5);
    EXPECT_EQ(engine::Preferences::Instance().GetInt("x"), 5);

    auto mine = std::make_unique<MemoryPreferences>();
    // Remembered before the move empties mine, so the identity of the installed store can be
    // checked.
    MemoryPreferences* raw = mine.get();
    engine::Preferences::Install(std::move(mine));
    EXPECT_EQ(&engine::Preferences::Instance(), raw);
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("x"));
    engine::Preferences::Install(nullptr);
}

TEST(FilePreferences, DefaultFolderFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may stop being valid once the variable is changed
    // below.
    std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/some/where", 1);
    EXPECT_EQ(FilePreferences::DefaultFolder(), std::filesystem::path("/some/where/veldaro"));
    ::unsetenv("XDG_DATA_HOME");
    // Without HOME there is no expected path to compare with, so the check is skipped.
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(FilePreferences::DefaultFolder(), std::filesystem::path(home) / ".local/share/veldaro");
    }
    // If the variable was not set at the start, the unsetenv above has already restored that. One
    // set to an empty string comes back as empty, not as unset.
    if (oldXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

} // namespace
