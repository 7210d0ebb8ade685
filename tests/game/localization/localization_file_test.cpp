/*
 * Checks the text format of the localization tables and the small string rules around them. Parse
 * reads lines into a table that the caller owns and reports how many entries it added, while
 * ApplyTag, PathFor and Markers each work on one string and need no table. Cases that start from
 * nothing go through ParseAll; the case about keys loaded earlier calls Parse directly on a filled
 * table. The larger tests loop over rows of input and expected output, and stream the input so
 * that a failure names its row.
 */
#include "game/localization/LocalizationFile.h"

#include <gtest/gtest.h>

namespace {

// Starts from an empty table, so the result depends on the text alone. The count is passed out
// separately because the table size cannot tell a skipped duplicate from an added entry; a null
// pointer leaves it out.
LocalizedStrings ParseAll(std::string_view text, std::size_t* added = nullptr) {
    LocalizedStrings table;
    std::size_t n = LocalizationFile::Parse(text, table);
    if (added) *added = n;
    return table;
}

} // namespace

// Both " = " become "=", giving "GREETING=Hello=World". The first sign then ends the key, and the
// second stays in the text.
TEST(LocalizationFileParse, SpacedEqualsInsideTheTextCollapses) {
    auto table = ParseAll("GREETING = Hello = World\n");
    ASSERT_EQ(table.count("GREETING"), 1u);
    EXPECT_EQ(table["GREETING"], "Hello=World");
}

TEST(LocalizationFileParse, EntryForms) {
    struct Case {
        const char* line;
        const char* key;
        const char* text;
    };
    // A doubled backslash here is one backslash in the input, so "two\\nlines" holds a backslash
    // and an n, which Parse turns into a real line break. A backslash before another letter stays,
    // as in "back\\slash".
    const Case cases[] = {
        {"KEY=plain", "KEY", "plain"},
        {"KEY = two\\nlines", "KEY", "two\nlines"},
        {"KEY = a\\n\\nb", "KEY", "a\n\nb"},
        {"KEY =  padded ", "KEY", " padded "}, // only " = " collapses, nothing is trimmed
        {"KEY=a=b", "KEY", "a=b"},             // the key ends at the first equals sign
        {"KEY = ", "KEY", ""},                 // empty text is an entry
        {"Score {0} Points = {0} Punkte", "Score {0} Points", "{0} Punkte"},
        {"KEY = ends with CR\r", "KEY", "ends with CR\r"},
        {"ABC = Fähigkeiten", "ABC", "Fähigkeiten"},
        {"KEY = back\\slash", "KEY", "back\\slash"},
    };
    for (const Case& c : cases) {
        auto table = ParseAll(c.line);
        // Stops the test if no entry was made, because the next checks dereference begin(), which
        // is not allowed on an empty table.
        ASSERT_EQ(table.size(), 1u) << c.line;
        EXPECT_EQ(table.begin()->first, c.key) << c.line;
        EXPECT_EQ(table.begin()->second, c.text) << c.line;
    }
}

TEST(LocalizationFileParse, SkippedLines) {
    const char* skipped[] = {
        "",
        "a=", // two characters or fewer
        "é=", // two characters, though three bytes
        "// A = comment",
        "no equals sign here",
        "\r",
    };
    for (const char* line : skipped) {
        // Starts at a value no case expects, so a 0 afterwards must have come from the parse.
        std::size_t added = 99;
        auto table = ParseAll(line, &added);
        EXPECT_TRUE(table.empty()) << line;
        EXPECT_EQ(added, 0u) << line;
    }
    // Three characters are enough for an entry, and the key may be empty.
    EXPECT_EQ(ParseAll("a=b").at("a"), "b");
    // Uses at(), which throws for a missing key; operator[] would insert an empty entry instead.
    EXPECT_EQ(ParseAll("=orphan text").at(""), "orphan text");
}

TEST(LocalizationFileParse, FirstEntryForAKeyWinsAndOnlyAddedEntriesCount) {
    std::size_t added = 0;
    auto table = ParseAll("KEY = first\nOTHER = x\nKEY = second\n\n// KEY = comment\nKEY=third", &added);
    EXPECT_EQ(added, 2u);
    EXPECT_EQ(table["KEY"], "first");
    EXPECT_EQ(table["OTHER"], "x");

    // Keys already in the table (from an earlier file) are kept too.
    LocalizedStrings existing{{"KEY", "kept"}};
    // Of the two lines only NEW is added, hence 1, although the table then holds two entries.
    EXPECT_EQ(LocalizationFile::Parse("KEY = new\nNEW = n", existing), 1u);
    EXPECT_EQ(existing["KEY"], "kept");
}

TEST(LocalizationFileParse, CrLfFilesKeepTheCarriageReturnInTheText) {
    // Lines are split at "\n" alone, so the "\r" before it becomes the last character of the text.
    auto table = ParseAll("A_ID = one\r\nB_ID = two\r\n");
    EXPECT_EQ(table["A_ID"], "one\r");
    EXPECT_EQ(table["B_ID"], "two\r");
}

TEST(LocalizationFileApplyTag, ReplacesOnlyInKeysEndingWithABrace) {
    struct Case {
        const char* key;
        const char* tag;
        const char* expected;
    };
    const Case cases[] = {
        {"NOTIFY_{*}", "5", "NOTIFY_5"},
        {"{*}_AND_{*}", "x", "x_AND_x"},
        {"A{*}", "5", "A5"},           // four characters
        {"{*}", "5", "{*}"},           // three characters or fewer: never changed
        {"{*}_KEY", "5", "{*}_KEY"},   // does not end with "}"
        {"KEY_{0}", "5", "KEY_{0}"},   // ends with "}" but has no tag mark
        {"KEY_{*}", "{*}", "KEY_{*}"}, // the tag is not searched again
        {"KEY_{*}", "", "KEY_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationFile::ApplyTag(c.key, c.tag), c.expected) << c.key << " / " << c.tag;
}

TEST(LocalizationFilePath, LanguageFileNames) {
    EXPECT_EQ(LocalizationFile::PathFor("German"), "Localization/Localization_German.xml");
    EXPECT_EQ(LocalizationFile::PathFor("ChineseSimplified"),
              "Localization/Localization_ChineseSimplified.xml");
    EXPECT_EQ(LocalizationFile::DefaultPath, "Localization/Localization.xml");
    // A name that is empty or holds dots, slashes or spaces gives an empty path, so a language
    // name cannot lead out of the Localization folder.
    for (const char* odd : {"", "../German", "German/../../x", "Ger man", "/etc"})
        EXPECT_EQ(LocalizationFile::PathFor(odd), "") << odd;
}

TEST(LocalizationFileMarkers, PlaceholdersAndTagsSortedOtherBracketsAreText) {
    using V = std::vector<std::string>;
    const struct {
        const char* text;
        V markers;
    } cases[] = {
        {"Score {0} points", {"{0}"}},
        {"in the beast form of {*}", {"{*}"}},
        {"<b><color=#ff7427>5</color></b> / 7", {"</b>", "</color>", "<b>", "<color=#ff7427>"}},
        {"Gems\n<size=40>x3", {"<size=40>"}},
        {"{0} and {0}", {"{0}", "{0}"}},
        {"3 < 5 and 5 > 3, a {brace", {}},
        {"< b>, <>, {}", {}},
        {"收集 {0} 个灵魂（单局内）", {"{0}"}},
    };
    // The order is by byte: "</b>" precedes "<b>" because the slash sorts before letters. Repeats
    // are kept, so "{0} and {0}" yields two markers and the number of uses can be compared as well
    // as their kinds.
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationFile::Markers(c.text), c.markers) << c.text;
}
