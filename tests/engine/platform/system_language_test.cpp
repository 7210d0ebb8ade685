/*
 * Checks how a locale name becomes a language name and which environment variable supplies that
 * locale. The first test feeds a table of names straight to the mapping and needs no environment.
 * The second runs on a fixture that remembers three locale variables before the test, lets the
 * test change them, and puts them back afterwards. Since the environment belongs to the whole
 * process, changes to those variables should go through the fixture.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

TEST(SystemLanguage, LocaleNamesMapToLanguageNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The rows vary one thing at a time: encoding and modifier suffixes, letter case, dash or
    // underscore, and old codes such as iw beside he. For Chinese the script decides before the
    // region, so zh-Hant-CN is traditional although zh_CN is simplified.
    const Case cases[] = {
        {"de_DE.UTF-8", "German"},
        {"de_AT", "German"},
        {"de", "German"},
        {"de_DE@euro", "German"},
        {"DE_de", "German"},
        {"en_US.UTF-8", "English"},
        {"en-GB", "English"},
        {"fr_FR.UTF-8", "French"},
        {"ru_RU.KOI8-R", "Russian"},
        {"es_MX", "Spanish"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"it_IT", "Italian"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR", "Korean"},
        {"tr_TR", "Turkish"},
        {"uk_UA", "Ukrainian"},
        {"pl_PL", "Polish"},
        {"nl_NL", "Dutch"},
        {"nb_NO", "Norwegian"},
        {"nn_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"hr_HR", "SerboCroatian"},
        {"he_IL", "Hebrew"},
        {"iw_IL", "Hebrew"},
        {"in_ID", "Indonesian"},
        {"hu_HU", "Hungarian"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        {"zh-Hant-CN", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"xx_YY", "Unknown"},
        {"eo", "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::LanguageNameFromLocale(c.locale), c.language) << c.locale;
}

namespace {

// Sets the locale variables for one test and restores them afterwards.
class LocaleEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* var : kVars)
            if (const char* v = std::getenv(var)) saved_[Index(var)] = v;
    }
    // Runs after a failed test too, so the variables do not leak into later ones.
    void TearDown() override {
        for (const char* var : kVars) {
            const auto& v = saved_[Index(var)];
            if (v)
                setenv(var, v->c_str(), 1);
            else
                unsetenv(var);
        }
    }
    // A null argument removes the variable, while an empty string sets it to nothing; the test
    // needs both states.
    static void Set(const char* all, const char* messages, const char* lang) {
        const char* values[] = {all, messages, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(kVars[i], values[i], 1);
            else
                unsetenv(kVars[i]);
        }
    }

  private:
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Expects one of the names in kVars; any other name would fall through to slot 0.
    static int Index(const char* var) {
        for (int i = 0; i < 3; ++i)
            if (std::string(kVars[i]) == var) return i;
        return 0;
    }
    // An empty optional means the variable was not set, which TearDown restores by removing it.
    // The text is copied because a later setenv may invalidate what getenv returned.
    std::optional<std::string> saved_[3];
};

} // namespace

TEST_F(LocaleEnv, FirstNonEmptyOfLcAllLcMessagesLang) {
    Set(nullptr, nullptr, "de_DE.UTF-8");
    EXPECT_EQ(engine::SystemLanguageName(), "German");
    Set(nullptr, "fr_FR.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(engine::SystemLanguageName(), "French");
    Set("ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(engine::SystemLanguageName(), "Russian");
    // Variables set to an empty string are passed over like missing ones, so LANG decides.
    Set("", "", "it_IT");
    EXPECT_EQ(engine::SystemLanguageName(), "Italian");
    Set(nullptr, nullptr, nullptr);
    EXPECT_EQ(engine::SystemLanguageName(), "English");
    Set("C", nullptr, "de_DE.UTF-8"); // an explicit C locale wins over LANG
    EXPECT_EQ(engine::SystemLanguageName(), "English");
}
