/*
 * Checks the table of saved keys: their names, their defaults and which store they end up in.
 * Values go through SavedKeys::Write and Read, and the tests then look beneath that layer, at the
 * plain preferences and at SPlayerPrefs, to see where they landed. The last test goes down to the
 * file on disk, altering it and installing a new FilePreferences to read it again.
 */
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/PrefsFileFormat.h"
#include "engine/text/Utf.h"
#include "game/utils/SavedKeys.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/ScrambledStoreFixture.h"

#include <fstream>
#include <set>

namespace {

using SavedKeysTest = ScrambledStoreFixture;

// Both stores share one set of stored names, so a clash is found between two plain keys, two
// scrambled ones, or one of each.
TEST_F(SavedKeysTest, FixedKeysAreDistinctAndScrambledOnesNeverMeetPlainOnes) {
    std::set<std::string> storedNames;
    std::set<std::string_view> names;
    for (const SavedKeys::KeyInfo& k : SavedKeys::FixedKeys()) {
        EXPECT_TRUE(names.insert(k.name).second) << "defined twice: " << k.name;
        std::string stored(k.name);
        if (k.store != KeyStore::Plain) {
            std::u16string scrambled = SPlayerPrefs::CryptKey(engine::ToUtf16(stored));
            // A name that begins with an ASCII character can never equal a key whose first unit
            // lies above 0x7F.
            EXPECT_GT(scrambled[0], 0x7F) << "a scrambled key could pass for a plain one: " << k.name;
            stored = engine::ToUtf8(scrambled);
        }
        EXPECT_TRUE(storedNames.insert(stored).second) << "collides in the store: " << k.name;
    }
}

TEST_F(SavedKeysTest, FamiliesAppendIndexOrName) {
    EXPECT_EQ(SavedKeys::RiType(3).name, "ri_type3");
    EXPECT_EQ(SavedKeys::RiType(12).store, KeyStore::Scrambled);
    EXPECT_EQ(SavedKeys::RiCounter(0).name, "ri_counter0");
    EXPECT_EQ(SavedKeys::PrevTaskTt(10).name, "prevTask_tt10");
    EXPECT_EQ(SavedKeys::Obj(2).name, "Obj_2");
    EXPECT_EQ(SavedKeys::Char("Ghoul").name, "Char_Ghoul");
    EXPECT_EQ(SavedKeys::PromoCollected("org.example.game").name, "cporg.example.game");
    // The installed key is the bare package name, while the collected key puts cp in front, so the
    // two do not overwrite each other.
    EXPECT_EQ(SavedKeys::PromoInstalled("org.example.game").name, "org.example.game");
}

TEST_F(SavedKeysTest, FirstStartReadsDefaults) {
    // The level starts at 1, unlike the other numbers here, so a default of zero for everything
    // would be wrong.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerLevel).GetValue(), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ChallengeSaved), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::SounActive), 0);
    EXPECT_FALSE(SavedKeys::Read(SavedKeys::RiCounter(0)));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ObjForm), 0.0f);
}

TEST_F(SavedKeysTest, EachKeyGoesToItsOwnStore) {
    SavedKeys::Write(SavedKeys::GlobalScore, 1200);
    SavedKeys::Write(SavedKeys::TryFB, 1);
    SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(15));
    SavedKeys::Write(SavedKeys::RiLimmit(1), 2.5f);
    auto& plain = engine::Preferences::Instance();
    EXPECT_EQ(plain.GetInt("Global Score"), 1200);
    // A scrambled key must not appear under its readable name in the plain preferences, and the
    // plain key must not be found through SPlayerPrefs.
    EXPECT_FALSE(plain.HasKey("TryFB"));
    EXPECT_FALSE(plain.HasKey("Player_Gems"));
    EXPECT_FALSE(SPlayerPrefs::HasKey("Global Score"));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::TryFB), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 15);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::RiLimmit(1)), 2.5f);
}

// A save file as a player might leave it: damaged, or edited by hand with a valid checksum.
TEST_F(SavedKeysTest, DamagedOrEditedSaveFileStartsWithDefaults) {
    TempFolder dir;
    const auto file = dir.path() / engine::FilePreferences::kFileName;
    {
        auto prefs = std::make_unique<engine::FilePreferences>(dir.path());
        // Ownership moves to Preferences, so prefs is empty from here on and the store is reached
        // through Instance.
        engine::Preferences::Install(std::move(prefs));
        SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(5000));
        SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(9));
        SavedKeys::Write(SavedKeys::GlobalScore, 77);
        // The steps below work on the file, so the values have to be on disk first.
        ASSERT_TRUE(engine::Preferences::Instance().Save());
    }

    // Hand edit: every scrambled value gets one unit changed; the file itself stays well formed.
    {
        // A second reader on the same folder, used to get a map that can be edited without
        // touching the installed preferences.
        engine::FilePreferences read(dir.path());
        engine::PreferenceMap edited = read.Values();
        // The size check guards index 20, the 21st unit. Only string values are changed, so the
        // plain integer score keeps its 77.
        for (auto& [key, value] : edited)
            if (auto* s = std::get_if<std::u16string>(&value); s && s->size() > 20) (*s)[20] += 1;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read again.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << engine::EncodePrefsFile(edited);
    }
    // Installing a new object makes the reads below use the edited file instead of the values
    // written earlier.
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir.path()));
    // The altered values are rejected one by one: souls and level fall back to 0 and 1 instead of
    // 5000 and 9, while the untouched score survives.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerLevel).GetValue(), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::GlobalScore), 77);

    // Garbage: everything reads as on a first start.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x7f\x01garbage{{{";
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir.path()));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerLevel).GetValue(), 1);
    // This time the plain score is lost as well, because the file as a whole cannot be read.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::GlobalScore), 0);
    EXPECT_FALSE(SavedKeys::Read(SavedKeys::RiCounter(0)));
}

} // namespace
