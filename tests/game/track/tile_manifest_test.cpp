/*
 * Feeds short manifest texts to TileManifest::Parse and checks the entries, raw lines, Complete
 * flag and logged errors that come back. The non-empty texts begin with two lines that are skipped
 * as headers, so real tiles start on the third line. ParseManifestInt is also called directly, to
 * pin down which number spellings are accepted. The log is cleared before a test, and its echo is
 * switched off until the test ends, so error counts belong to that test alone.
 */
#include "game/track/TileManifest.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {
struct ManifestTest : testing::Test {
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override { engine::Log::SetEcho(true); }
};
} // namespace

TEST_F(ManifestTest, HeaderLinesAreIgnoredAndVariantsNumberedInFileOrder) {
    const auto m = TileManifest::Parse("1,1,HeaderTile\n1,1,AlsoHeader\n"
                                       "1,1,Clear_A\n"
                                       "\n"
                                       "1,2,Corner_A\n"
                                       "1,1,Clear_B,extra,fields\n"
                                       "2,1,Mountain_A\n"
                                       "only,two\n"
                                       "2,2, Spaced Name \n");
    ASSERT_TRUE(m.Complete);
    EXPECT_EQ(m.Lines.size(), 10u); // the final line feed leaves an empty last line
    ASSERT_EQ(m.Entries.size(), 5u);
    // Var counts per config and type pair, not per line: Clear_B is the second 1,1 tile and gets 2
    // although Corner_A stands between. The blank line and the two-field line are passed over
    // without an error, fields after the third are dropped, and spaces in a name are kept.
    const TileManifestEntry expected[] = {{1, 1, 1, "Clear_A"},
                                          {1, 2, 1, "Corner_A"},
                                          {1, 1, 2, "Clear_B"},
                                          {2, 1, 1, "Mountain_A"},
                                          {2, 2, 1, " Spaced Name "}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(m.Entries[i].Config, expected[i].Config) << i;
        EXPECT_EQ(m.Entries[i].Type, expected[i].Type) << i;
        EXPECT_EQ(m.Entries[i].Var, expected[i].Var) << i;
        EXPECT_EQ(m.Entries[i].Name, expected[i].Name) << i;
    }
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(ManifestTest, OnlyLineFeedsBreakLines) {
    // A carriage return before the line feed stays part of the name, and a last line without a
    // line feed still counts.
    const auto m = TileManifest::Parse("h\r\nh\r\n1,1,Clear_A\r\n1,1,Clear_B");
    ASSERT_TRUE(m.Complete);
    ASSERT_EQ(m.Entries.size(), 2u);
    EXPECT_EQ(m.Entries[0].Name, "Clear_A\r");
    EXPECT_EQ(m.Entries[1].Name, "Clear_B");
}

TEST_F(ManifestTest, NumbersFollowTheIntegerParse) {
    // Whitespace around a number and a leading plus sign are accepted, so this line reads as
    // config 1, type 1.
    const auto m = TileManifest::Parse("h\nh\n +1 ,\t1\r,Clear_A\n");
    ASSERT_TRUE(m.Complete);
    ASSERT_EQ(m.Entries.size(), 1u);
    int v = 0;
    // The lowest 32-bit value parses, while 2147483648, one above the highest, is refused instead
    // of wrapping.
    EXPECT_TRUE(ParseManifestInt("-2147483648", v));
    EXPECT_EQ(v, -2147483648);
    for (const char* bad : {"", " ", "1.0", "1 2", "+-1", "0x1", "2147483648", "1e2", "--1"})
        EXPECT_FALSE(ParseManifestInt(bad, v)) << bad;
}

TEST_F(ManifestTest, BadLinesStopTheLoadWithAnError) {
    struct Case {
        const char* text;
        std::size_t entriesKept;
        bool complete;
    };
    // A bad line ends the load but keeps the entries before it. In the first case config 3 follows
    // config 1, so one entry is kept and the valid 1,1,B after it is not read.
    const Case cases[] = {
        {"h\nh\n1,1,A\n3,1,Lava\n1,1,B\n", 1, false},    // config skips 2
        {"h\nh\n1,1,A\n2,1,M\n3,1,L\n4,1,S\n", 4, true}, // each config one higher: fine
        {"h\nh\n1,1,A\n1,3,Corner\n", 1, false},         // type skips 2
        {"h\nh\n1,1,A\nx,1,Bad\n", 1, false},            // config not a number
        {"h\nh\n1,1,A\n1,1.5,Bad\n", 1, false},          // type not an integer
        {"h\nh\n0,1,Zero\n", 0, false},                  // configs start at 1
        {"h\nh\n1,0,Zero\n", 0, false},                  // types start at 1
        {"h\nh\n1,-1,Negative\n", 0, false},
    };
    for (const Case& c : cases) {
        // Without clearing here, errors from earlier cases would add up and break the expected
        // count of 0 or 1.
        engine::Log::Clear();
        const auto m = TileManifest::Parse(c.text);
        EXPECT_EQ(m.Entries.size(), c.entriesKept) << c.text;
        EXPECT_EQ(m.Complete, c.complete) << c.text;
        EXPECT_EQ(engine::Log::ErrorCount(), c.complete ? 0u : 1u) << c.text;
    }
    engine::Log::Clear();
    TileManifest::Parse("h\nh\n1,1,A\n3,1,Lava\n");
    EXPECT_TRUE(engine::Log::Contains("TileSetManifest line 4: config 3 out of order (1 configs so far)"));
}

TEST_F(ManifestTest, EmptyTextHasNoTiles) {
    const auto m = TileManifest::Parse("");
    EXPECT_TRUE(m.Complete);
    EXPECT_TRUE(m.Entries.empty());
    // Splitting empty text gives one empty line, not zero lines.
    EXPECT_EQ(m.Lines.size(), 1u);
}
