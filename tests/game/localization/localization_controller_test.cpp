/*
 * Exercises how the localization controller picks a language file, parses it into a key table and
 * answers lookups for texts and fonts. Most tests point the resource root at a temporary folder,
 * write small files there, set a language on a controller and load it, then compare lookups, the
 * raw text or the log's line count. One test goes through the start-up path instead, with the
 * language taken from the locale environment. The last runs without the fixture, on the shared
 * instance and the files under the normal root. The resource root, the log and LC_ALL are
 * process-wide, so tests that change them put them back.
 */
#include "game/localization/LocalizationController.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A content folder of its own with the language files a test writes.
class LocalizationFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        oldRoot_ = engine::Resources::Root();
        // Process id and test name together keep the folders of tests running in parallel apart.
        root_ = fs::temp_directory_path() / ("veldaro_loc_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "Localization");
        engine::Resources::SetRoot(root_);
        engine::Log::SetEcho(false);
        // The log checks search the whole log, so entries of an earlier test would satisfy them or
        // spoil the error count.
        engine::Log::Clear();
    }
    void TearDown() override {
        engine::Resources::SetRoot(oldRoot_);
        engine::Log::SetEcho(true);
        fs::remove_all(root_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load. Binary mode keeps the bytes exact.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "Localization" / name, std::ios::binary) << text;
    }
    // A detached controller (not the instance) loaded for `language`.
    LocalizationController& Loaded(const std::string& language) {
        // The language must be set before the load, which chooses the file by it.
        lc_.SysLanguage(language);
        lc_.LoadLocalization();
        return lc_;
    }

    LocalizationController lc_;

    fs::path root_, oldRoot_;
};

} // namespace

TEST_F(LocalizationFixture, LanguageFileIsPreferredOverTheDefault) {
    Write("Localization.xml", "LEVEL_ID = Level\nONLY_DEFAULT = default\n");
    Write("Localization_German.xml", "LEVEL_ID = Stufe\n");
    LocalizationController& lc = Loaded("German");
    EXPECT_EQ(lc.Lookup("LEVEL_ID"), "Stufe");
    // The default file is not merged in: keys it alone has show as keys.
    EXPECT_EQ(lc.Lookup("ONLY_DEFAULT"), "ONLY_DEFAULT");
    // The count is the table's size: the German file's single entry, not the default's two.
    EXPECT_TRUE(engine::Log::Contains("LocalizationController: 1 lines loaded"));
}

TEST_F(LocalizationFixture, LanguageWithoutItsOwnFileUsesTheDefault) {
    Write("Localization.xml", "LEVEL_ID = Level\n// note\nLEVEL_ID = again\nM_ID = m\n");
    LocalizationController& lc = Loaded("Russian");
    EXPECT_EQ(lc.Lookup("LEVEL_ID"), "Level");
    // The raw text is kept whole, while the table holds two of its four lines: the note is dropped
    // and the first LEVEL_ID wins over the repeat.
    EXPECT_EQ(lc.fileLocals, "LEVEL_ID = Level\n// note\nLEVEL_ID = again\nM_ID = m\n");
    EXPECT_TRUE(engine::Log::Contains("LocalizationController: 2 lines loaded"));
}

TEST_F(LocalizationFixture, EmptyLanguageFileFallsBackToo) {
    Write("Localization.xml", "LEVEL_ID = Level\n");
    Write("Localization_French.xml", "");
    EXPECT_EQ(Loaded("French").Lookup("LEVEL_ID"), "Level");
}

TEST_F(LocalizationFixture, OddLanguageNameNeverLeavesTheFolder) {
    Write("Localization.xml", "LEVEL_ID = Level\n");
    // Stands in the root, one level above the language folder, with its own text, so reading it
    // would show as "escaped".
    std::ofstream(root_ / "Localization_Evil.xml") << "LEVEL_ID = escaped\n";
    EXPECT_EQ(Loaded("../Localization_Evil").Lookup("LEVEL_ID"), "Level");
}

TEST_F(LocalizationFixture, NoFilesAtAllShowEveryKey) {
    LocalizationController& lc = Loaded("German");
    EXPECT_TRUE(lc.localStrs.empty());
    EXPECT_EQ(lc.Lookup("LEVEL_ID"), "LEVEL_ID");
    EXPECT_EQ(lc.Lookup("NOTIFY_{*}", "3"), "NOTIFY_3");
    EXPECT_TRUE(engine::Log::Contains("LocalizationController: 0 lines loaded"));
    // Having no files is a normal state, not a logged error.
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(LocalizationFixture, TaggedLookups) {
    // Two keys hold the tag literally, so a lookup that leaves the key unchanged finds a text
    // instead of echoing the key.
    Write("Localization.xml", "NOTIFY_2 = second\nKEY_{*}X = never\n{*} = bare\n");
    LocalizationController& lc = Loaded("English");
    EXPECT_EQ(lc.Lookup("NOTIFY_{*}", "2"), "second");
    EXPECT_EQ(lc.Lookup("NOTIFY_{*}", "9"), "NOTIFY_9"); // missing: the key after replacement
    EXPECT_EQ(lc.Lookup("KEY_{*}X", "1"), "never");      // not ending in "}": looked up as is
    EXPECT_EQ(lc.Lookup("{*}", "1"), "bare");            // too short to carry a tag
}

TEST_F(LocalizationFixture, ReloadingReplacesTheTable) {
    Write("Localization.xml", "LEVEL_ID = Level\n");
    Write("Localization_German.xml", "LEVEL_ID = Stufe\n");
    LocalizationController& lc = Loaded("German");
    // Since the first definition of a key wins, a table not emptied before the second load would
    // still answer "Stufe".
    lc.SysLanguage("English");
    lc.LoadLocalization();
    EXPECT_EQ(lc.Lookup("LEVEL_ID"), "Level");
}

TEST_F(LocalizationFixture, FontMapFollowsTheLanguage) {
    LocalizationController lc;
    lc.fonts = {
        {"Fonts/Title",
         {{"Russian", "Fonts/TitleCyr"}, {"German", "Fonts/TitleDe"}, {"German", "Fonts/Other"}}},
        {"Fonts/Body", {{"Japanese", "Fonts/BodyJa"}}},
        {"Fonts/Hud", {{"German", ""}}}, // a match without a font keeps the base font
        {"Fonts/Title", {{"German", "Fonts/Duplicate"}}},
    };
    // Loading also builds the font map, even with no language file. For German, the first matching
    // entry of the first Fonts/Title record wins, giving TitleDe rather than Other or Duplicate.
    lc.SysLanguage("German");
    lc.LoadLocalization();
    EXPECT_EQ(lc.LocalFont("Fonts/Title"), "Fonts/TitleDe");
    EXPECT_EQ(lc.LocalFont("Fonts/Body"), "Fonts/Body");
    EXPECT_EQ(lc.LocalFont("Fonts/Hud"), "Fonts/Hud");
    EXPECT_EQ(lc.LocalFont("Fonts/Unknown"), "Fonts/Unknown");
    // Four records name three different base fonts.
    EXPECT_EQ(lc.fontsRelate.size(), 3u);

    lc.SysLanguage("Russian");
    lc.LoadLocalization();
    EXPECT_EQ(lc.LocalFont("Fonts/Title"), "Fonts/TitleCyr");
}

TEST_F(LocalizationFixture, StartUpReadsTheSystemLanguage) {
    Write("Localization.xml", "LEVEL_ID = Level\n");
    Write("Localization_German.xml", "LEVEL_ID = Stufe\n");
    Write("Localization_ChineseSimplified.xml", "LEVEL_ID = 等级\n");
    struct Case {
        const char* locale;
        const char* language; // the file's language, which the font map matches too
        const char* text;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "German", "Stufe"},
        {"zh", "ChineseSimplified", "等级"}, // "Chinese" has no file of its own
        {"zh_TW.UTF-8", "ChineseSimplified", "等级"},
        {"it_IT", "Italian", "Level"},
    };
    const char* old = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards the old pointer
    // serves only as a null test.
    const std::string saved = old ? old : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        setenv("LC_ALL", c.locale, 1);
        LocalizationController lc;
        // The fonts must be in place before AfterInitInstance, which reads the locale, loads the
        // texts and builds the font map.
        lc.fonts = {{"Fonts/Fonts.json", {{"ChineseSimplified", "Fonts/NotoSansCJK_SC.json"}}}};
        lc.AfterInitInstance();
        // Italian keeps its own name although its text comes from the default file.
        EXPECT_EQ(lc.SysLanguage(), c.language);
        EXPECT_EQ(lc.Lookup("LEVEL_ID"), c.text);
        EXPECT_EQ(lc.LocalFont("Fonts/Fonts.json"), std::string(c.language) == "ChineseSimplified"
                                                        ? "Fonts/NotoSansCJK_SC.json"
                                                        : "Fonts/Fonts.json");
    }
    // An unset variable differs from an empty one, so it is removed rather than set to "".
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(LocalizationClassWide, GetStrWorksFromAnywhere) {
    LocalizationController* lc = LocalizationController::Instance();
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(LocalizationController::Instance(), lc);
    lc->SysLanguage("German");
    lc->LoadLocalization();
    EXPECT_EQ(LocalizationController::GetStr("LEVEL_ID"), "Stufe");
    // Compared with a direct lookup, so the shipped wording can change without breaking this.
    EXPECT_EQ(LocalizationController::GetStr("NOTIFY_{*}", "1"), lc->Lookup("NOTIFY_1"));
    EXPECT_EQ(LocalizationController::GetStr("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(LocalizationController::GetLocalFont("Fonts/Any"), "Fonts/Any");
    // The instance is shared across the process, so German would otherwise stay loaded for
    // whatever uses it next.
    lc->SysLanguage("English");
    lc->LoadLocalization();
    EXPECT_EQ(LocalizationController::GetStr("LEVEL_ID"), "Level");
}
