/*
 * Checks that protected integers and floats come back from the preferences store unchanged and
 * that a damaged record reads as the caller's default. The tests let SerializeStr write a genuine
 * record, split it at the semicolons, spoil one field, join it again and store it through
 * SPlayerPrefs before reading it back. Since the helpers go through SPlayerPrefs as well, they
 * reach the same scrambled entry that the record classes use.
 */
#include "engine/text/Utf.h"
#include "game/anticheat/FloatEnc.h"
#include "game/anticheat/IntEnc.h"
#include "tests/support/ScrambledStoreFixture.h"

#include <bit>
#include <climits>
#include <limits>

namespace {

using Records = ScrambledStoreFixture;

std::u16string U(const std::string& s) {
    return engine::ToUtf16(s);
}

// Fields of the record currently stored under `key`.
std::vector<std::string> StoredFields(const std::string& key) {
    std::string line = engine::ToUtf8(SPlayerPrefs::GetString(key));
    std::vector<std::string> out;
    std::size_t start = 0;
    // The loop runs one step past the last character so that the final field is pushed too: "a;b"
    // gives two fields, and an empty line gives one empty field, never none.
    for (std::size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || line[i] == ';') {
            out.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

void StoreFields(const std::string& key, const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? ";" : "") + fields[i];
    SPlayerPrefs::SetString(key, U(line));
}

TEST_F(Records, IntRecordRoundTripsThroughTheScrambledStore) {
    for (int32_t v : {0, 1, -1, 123456, INT_MIN, INT_MAX}) {
        IntEnc(v).SerializeStr("Player_Souls");
        // The default -99 is not among the values tried, so a failed read cannot pass for a good
        // one.
        IntEnc back = IntEnc::DeSerializeFromStr("Player_Souls", -99);
        EXPECT_EQ(back.GetValue(), v);
        EXPECT_TRUE(back.CheckAntiValue());
    }
    auto fields = StoredFields("Player_Souls");
    ASSERT_EQ(fields.size(), 5u);
    // Field 0 is the name; the cases further down show 1 as the value, 2 as the check word, 3 as
    // the shifter and 4 as the mask.
    EXPECT_EQ(fields[0], "Player_Souls");
    EXPECT_FALSE(store_->HasKey("Player_Souls")); // only the scrambled key exists
    // Six writes under one name leave a single entry, so a new record replaces the old one.
    EXPECT_EQ(store_->Values().size(), 1u);
}

TEST_F(Records, ReadingKeepsTheStoredParameters) {
    IntEnc(77).SerializeStr("k");
    auto fields = StoredFields("k");
    IntEnc back = IntEnc::DeSerializeFromStr("k", 0);
    // Reading must take over the record's own shifter and mask instead of drawing new ones, or the
    // encoded value would no longer match field 1.
    EXPECT_EQ(std::to_string(back.value->value), fields[1]);
    EXPECT_EQ(std::to_string(back.shifter), fields[3]);
    EXPECT_EQ(std::to_string(back.mask), fields[4]);
}

TEST_F(Records, BadRecordsReadAsTheDefault) {
    IntEnc(500).SerializeStr("good");
    const auto good = StoredFields("good");
    auto with = [&](int field, const std::string& text) {
        auto f = good;
        f[field] = text;
        return f;
    };
    // The sum is made in 64 bits, so a field that holds INT_MAX does not overflow while it is
    // being edited.
    auto bump = [&](int field) { return with(field, std::to_string(std::stoll(good[field]) + 1)); };
    struct Case {
        const char* name;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"four fields", {good[0], good[1], good[2], good[3]}},
        {"value edited", bump(1)},
        {"check word edited", bump(2)},
        {"shifter edited", bump(3)},
        {"mask edited", bump(4)},
        {"non-numeric field 3", with(3, "abc")},
        {"number with a letter", with(1, good[1] + "a")},
        {"decimal in an int field", with(2, good[2] + ".0")},
        {"empty field", with(4, "")},
        {"out of 32-bit range", with(1, "99999999999")},
        {"empty record", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFields("bad", c.fields);
        const std::u16string stored = SPlayerPrefs::GetString("bad");
        IntEnc v = IntEnc::DeSerializeFromStr("bad", 42);
        EXPECT_EQ(v.GetValue(), 42);
        EXPECT_TRUE(v.CheckAntiValue());
        EXPECT_EQ(SPlayerPrefs::GetString("bad"), stored) << "the bad record is left as it is";
    }
    EXPECT_EQ(IntEnc::DeSerializeFromStr("never written", 1).GetValue(), 1);

    // Field 0 and extra fields are ignored; surrounding blanks are accepted.
    auto extra = good;
    extra[0] = "another name";
    extra.push_back("extra");
    extra[3] = " " + extra[3] + " ";
    StoreFields("extra", extra);
    EXPECT_EQ(IntEnc::DeSerializeFromStr("extra", 0).GetValue(), 500);
}

TEST_F(Records, RecordUnderThePlainKeyIsNotSeen) {
    IntEnc(5).SerializeStr("Player_Gems");
    auto fields = StoredFields("Player_Gems");
    std::string line = fields[0] + ";" + fields[1] + ";" + fields[2] + ";" + fields[3] + ";" + fields[4];
    // With the scrambled entry gone, a non-zero result could only come from the plain key.
    engine::Preferences::Instance().DeleteAll();
    engine::Preferences::Instance().SetString("Player_Gems", U(line)); // the right text, unscrambled
    EXPECT_EQ(IntEnc::DeSerializeFromStr("Player_Gems", 0).GetValue(), 0);
}

TEST_F(Records, NameWithSeparatorStillReadsBack) {
    // Field 0 carries the name, so a separator inside it would shift the later fields if the
    // reader split the line blindly.
    IntEnc(9).SerializeStr("odd;name");
    EXPECT_EQ(IntEnc::DeSerializeFromStr("odd;name", 0).GetValue(), 9);
}

TEST_F(Records, FloatRecordsReadBackBitExactly) {
    const float cases[] = {0.0f,
                           -0.0f,
                           0.1f,
                           1.0f / 3.0f,
                           123456.789f,
                           -2.5e-3f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min()};
    for (float f : cases) {
        SCOPED_TRACE(f);
        FloatEnc(f).SerializeStr("dist");
        FloatEnc back = FloatEnc::DeSerializeFromStr("dist", -1);
        EXPECT_TRUE(back.CheckAntiValue());
        // Compared as bits because == treats 0.0 and -0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back.GetValue()), std::bit_cast<uint32_t>(f));
    }
}

TEST_F(Records, BadFloatRecordsReadAsTheDefault) {
    FloatEnc(2.5f).SerializeStr("good");
    const auto good = StoredFields("good");
    auto with = [&](int field, const std::string& text) {
        auto f = good;
        f[field] = text;
        return f;
    };
    // The value is swapped for a different one whatever was drawn, so that case is a real edit
    // even if the field already reads 1.
    const std::vector<std::string> cases[] = {
        {good[0], good[1], good[2], good[3]},
        with(1, good[1] == "1" ? "2" : "1"),
        with(2, "0"),
        with(3, std::to_string(std::stoll(good[3]) + 1)),
        with(3, "-" + good[3]), // negative parameters are never drawn
        with(4, "x"),
        with(1, "1.5.5"),
    };
    for (const auto& fields : cases) {
        StoreFields("bad", fields);
        FloatEnc v = FloatEnc::DeSerializeFromStr("bad", 7);
        EXPECT_EQ(v.GetValue(), 7.0f);
    }
}

} // namespace
