/*
 * These tests work upward through the scrambled preferences: first the raw transform on UTF-16
 * units, then what ends up in the store for a key and a value, then how integers and floats are
 * parsed back from stored text. Those built on the fixture look straight into the store through
 * store_. The last test installs a store of its own and moves the resource root. Both are global,
 * so it has to put them back before it ends.
 */
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Utf.h"
#include "game/utils/SPlayerPrefs.h"
#include "tests/support/ScrambledStoreFixture.h"

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace {

using Facade = ScrambledStoreFixture;
using engine::ToUtf16;

TEST_F(Facade, ScrambleRoundTripsAnyUnitsAndLengths) {
    // The seed is fixed, so a failing string comes back on the next run. Lengths 25, 26, 27 and 53
    // sit around the 26-entry pad: unit 26 reuses pad entry 0, and so does unit 52 on the third
    // pass.
    std::mt19937 rng(3);
    for (std::size_t len : {0u, 1u, 25u, 26u, 27u, 53u, 1000u}) {
        std::u16string s;
        for (std::size_t i = 0; i < len; ++i) {
            // Half the units near the top of the range, so the sums wrap.
            s.push_back(static_cast<char16_t>(i % 2 ? 0xFFFF - rng() % 8 : rng() % 0x10000));
        }
        // The extreme keys catch narrow arithmetic: adding even one to INT32_MAX overflows a
        // signed 32-bit sum.
        for (int32_t key : {SPlayerPrefs::ScrambleKey(), 0, -1, INT32_MIN, INT32_MAX}) {
            std::u16string scrambled = SPlayerPrefs::Encrypt(s, key);
            ASSERT_EQ(scrambled.size(), s.size());
            EXPECT_EQ(SPlayerPrefs::Decrypt(scrambled, key), s) << len << " units, key " << key;
        }
    }
}

TEST_F(Facade, ScrambleFollowsTheFormula) {
    const auto& pad = SPlayerPrefs::cryptArray();
    const int32_t key = SPlayerPrefs::ScrambleKey();
    std::u16string in = u"\xFFFF\x0000 Player_Souls is a long key past 26 units";
    std::u16string out = SPlayerPrefs::Encrypt(in, key);
    for (std::size_t i = 0; i < in.size(); ++i) {
        // The sum is taken in 64 bits, so no key can overflow it.
        int64_t expected = (int64_t{in[i]} + key + static_cast<int64_t>(i) + pad[i % 26]) % 65536;
        // In C++ the remainder keeps the sign of the dividend: a sum of -5 gives -5 here, and
        // adding 65536 makes it 65531.
        if (expected < 0) expected += 65536;
        EXPECT_EQ(out[i], static_cast<char16_t>(expected)) << i;
    }
    EXPECT_EQ(SPlayerPrefs::Encrypt(u"", key), u"");
}

TEST_F(Facade, EmptyTextIsStoredAndHasKey) {
    EXPECT_FALSE(SPlayerPrefs::HasKey("e"));
    SPlayerPrefs::SetString("e", u"");
    EXPECT_TRUE(SPlayerPrefs::HasKey("e"));
    // The default depends on whether the key exists, not on whether its text is empty.
    EXPECT_EQ(SPlayerPrefs::GetString("e", u"default"), u"");
    EXPECT_EQ(SPlayerPrefs::GetString("absent", u"default"), u"default");
    EXPECT_EQ(SPlayerPrefs::GetString("absent"), u"");
}

TEST_F(Facade, StoredKeyAndValueAreScrambled) {
    SPlayerPrefs::SetString("challengeDiff", u"10");
    ASSERT_EQ(store_->Values().size(), 1u);
    const auto& [storedKey, storedValue] = *store_->Values().begin();
    // The store's keys are UTF-8, so the scrambled UTF-16 key is converted before comparing, while
    // the value stays UTF-16.
    EXPECT_EQ(storedKey, engine::ToUtf8(SPlayerPrefs::CryptKey(u"challengeDiff")));
    EXPECT_EQ(std::get<std::u16string>(storedValue), SPlayerPrefs::CryptValue(u"10"));
    EXPECT_EQ(SPlayerPrefs::GetInt("challengeDiff", 0), 10);
}

TEST_F(Facade, FacadeAndPlainKeysAreInvisibleToEachOther) {
    SPlayerPrefs::SetInt("TryFB", 1);
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("TryFB"));
    EXPECT_EQ(engine::Preferences::Instance().GetInt("TryFB", 0), 0);
    engine::Preferences::Instance().SetInt("Obj_1", 1);
    EXPECT_FALSE(SPlayerPrefs::HasKey("Obj_1"));
    EXPECT_EQ(SPlayerPrefs::GetInt("Obj_1", 0), 0);
    engine::Preferences::Instance().SetString("Obj_2", u"1");
    EXPECT_EQ(SPlayerPrefs::GetInt("Obj_2", 0), 0);
}

TEST_F(Facade, GetIntAcceptsOnlyWholeNumbers) {
    // The default of -1 marks a refusal, so no accepted case may have -1 as its result. 2147483648
    // is one past INT32_MAX and is refused, not clamped.
    const std::pair<const char16_t*, int32_t> cases[] = {
        {u"12", 12},
        {u" -12 ", -12},
        {u"+7", 7},
        {u"\t5\n", 5},
        {u"2147483647", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"0012", 12},
        {u"12a", -1},
        {u"1.0", -1},
        {u"", -1},
        {u" ", -1},
        {u"-", -1},
        {u"1 2", -1},
        {u"2147483648", -1},
        {u"0x10", -1},
        {u"\xFF11", -1}, // full-width digit
    };
    for (const auto& [text, expected] : cases) {
        SPlayerPrefs::SetString("n", text);
        EXPECT_EQ(SPlayerPrefs::GetInt("n", -1), expected) << engine::ToUtf8(text);
    }
    EXPECT_EQ(SPlayerPrefs::GetInt("never", 3), 3);
    SPlayerPrefs::SetInt("n", INT32_MIN);
    EXPECT_EQ(SPlayerPrefs::GetInt("n", 0), INT32_MIN);
}

TEST_F(Facade, FloatsRoundTripAndBadFloatsAreReported) {
    // 16777217 needs 25 significant bits and a float has 24, so that literal is already 16777216
    // when stored.
    const float cases[] = {0.1f,        -0.0f,    1.0f / 3,
                           16777217.0f, 3.4e38f,  std::numeric_limits<float>::denorm_min(),
                           INFINITY,    -INFINITY};
    for (float f : cases) {
        SPlayerPrefs::SetFloat("f", f);
        // Bits are compared because -0.0f == 0.0f would hide a lost sign. NaN is unequal even to
        // itself, so it gets its own check below.
        EXPECT_EQ(std::bit_cast<uint32_t>(SPlayerPrefs::GetFloat("f")), std::bit_cast<uint32_t>(f)) << f;
    }
    SPlayerPrefs::SetFloat("f", NAN);
    EXPECT_TRUE(std::isnan(SPlayerPrefs::GetFloat("f")));

    EXPECT_THROW(SPlayerPrefs::GetFloat("absent"), SPlayerPrefs::ParseFailure);
    EXPECT_FALSE(SPlayerPrefs::TryGetFloat("absent"));
    // Infinity survives SetFloat above, yet the text "inf" is refused, so the two spellings must
    // differ. 1e999 is out of range and must fail, not become infinity.
    for (const char16_t* bad : {u"", u"1.5x", u"abc", u"1e", u"--1", u"inf", u"0x1p3", u"1e999"}) {
        SPlayerPrefs::SetString("f", bad);
        EXPECT_FALSE(SPlayerPrefs::TryGetFloat("f")) << engine::ToUtf8(bad);
    }
    for (const auto& [text, v] :
         {std::pair{u" 1.5 ", 1.5f}, {u"-2", -2.0f}, {u"1E+07", 1e7f}, {u".5", 0.5f}}) {
        SPlayerPrefs::SetString("f", text);
        EXPECT_EQ(SPlayerPrefs::TryGetFloat("f"), v) << engine::ToUtf8(text);
    }
}

TEST(FacadeSettings, MissingSettingsRefuseToWriteAndReadNothing) {
    auto store = std::make_unique<engine::MemoryPreferences>();
    // Install takes ownership, and a moved-from unique_ptr is null, so the plain pointer has to be
    // taken first.
    engine::MemoryPreferences* raw = store.get();
    engine::Preferences::Install(std::move(store));
    ASSERT_TRUE(SPlayerPrefs::ReloadSettings());
    SPlayerPrefs::SetInt("challengeSaved", 1);
    // This is a copy, so later writes to the store cannot change it.
    const auto before = raw->Values();

    const auto root = engine::Resources::Root();
    engine::Resources::SetRoot(root / "no such folder");
    std::size_t errors = engine::Log::ErrorCount();
    EXPECT_FALSE(SPlayerPrefs::ReloadSettings());
    EXPECT_TRUE(engine::Log::Contains("SPlayerPrefs: scramble settings \"Settings/PrefsScramble.json\" not "
                                      "found; scrambled keys (totals, level, "
                                      "stored challenge) are neither read nor written"));
    // One write would overwrite an existing key and the other would add a new one, so comparing
    // with the snapshot catches both.
    SPlayerPrefs::SetInt("challengeSaved", 2);
    SPlayerPrefs::SetInt("challengeDiff", 3);
    EXPECT_EQ(engine::Log::ErrorCount() - errors, 2u); // the missing file, and one refusal for all writes
    EXPECT_EQ(raw->Values(), before);                  // nothing written with a wrong key
    EXPECT_FALSE(SPlayerPrefs::HasKey("challengeSaved"));
    EXPECT_EQ(SPlayerPrefs::GetInt("challengeSaved", 0), 0);

    // The root must be back before reloading, or the settings would still not be found.
    engine::Resources::SetRoot(root);
    ASSERT_TRUE(SPlayerPrefs::ReloadSettings());
    EXPECT_EQ(SPlayerPrefs::GetInt("challengeSaved", 0), 1); // the saved data is intact
    engine::Preferences::Install(nullptr);
}

} // namespace
