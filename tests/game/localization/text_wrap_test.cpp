// Word wraps in every script: Cyrillic counts characters (not bytes), Chinese and Japanese break
// between characters but never before closing or after opening punctuation.
#include "game/localization/TextWrap.h"

#include "game/death/Menu_GuiRessurectSc.h"
#include "game/hud/Core_GuiControlSc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextWrap, ColumnsCountCharactersAndWideOnesTwice) {
    EXPECT_EQ(TextWrap::Columns("Score"), 5);
    EXPECT_EQ(TextWrap::Columns("Очки"), 4);
    EXPECT_EQ(TextWrap::Columns("得分"), 4);
    EXPECT_EQ(TextWrap::Columns("Lv.5 レベル"), 11);
    EXPECT_EQ(TextWrap::Columns("Continuer\u00a0?"), 11);
    EXPECT_EQ(TextWrap::Columns("<b>5</b>", true), 1);
    EXPECT_EQ(TextWrap::Columns("<b>5</b>"), 8);
    EXPECT_EQ(TextWrap::Columns("\xE6\x94"), 2); // a cut sequence counts byte by byte
}

TEST(TextWrap, PiecesBreakBetweenWideCharactersOnly) {
    using V = std::vector<std::string_view>;
    const struct {
        const char* word;
        V pieces;
    } cases[] = {
        {"Sprungtaste", {"Sprungtaste"}},
        {"Продолжить?", {"Продолжить?"}},
        {"跳过目标", {"跳", "过", "目", "标"}},
        {"复活！", {"复", "活！"}},                             // no line starts with a closing mark
        {"灵魂（单局内）", {"灵", "魂", "（单", "局", "内）"}}, // nor ends with an opening one
        {"魂を500個", {"魂", "を", "500", "個"}},
        {"ゲージがたまる", {"ゲー", "ジ", "が", "た", "ま", "る"}},
        {"ジャンプ", {"ジャ", "ン", "プ"}},
        {"<b>得分</b>", {"<b>得", "分</b>"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextWrap::Pieces(c.word), c.pieces) << c.word;
}

TEST(TextWrap, HudAndResurrectionWrapsHoldEveryScript) {
    const struct {
        std::string in;
        int length, maxline;
        std::string hud, notes; // ResolveTextSizeWithMax / the resurrection notes' wrap
    } cases[] = {
        // Ten Cyrillic letters are ten columns, not twenty bytes.
        {"Пробеги 500 м за один забег", 20, 2, "Пробеги 500 м за\nодин забег",
         "Пробеги 500 м за\nодин забег"},
        {"收集 500 个灵魂（单局内）", 20, 2, "收集 500 个灵魂（单\n局内）", "收集 500 个灵魂（单\n局内）"},
        {"魂を500個集める（1回のランで）", 12, 3, "魂を500個集\nめる（1回の\nランで）",
         "魂を500個集\nめる（1回の\nランで）"},
        {"Run 500 meters in one run", 20, 2, "Run 500 meters in\none run", "Run 500 meters in\none run"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Core_GuiControlSc::ResolveTextSizeWithMax(c.in, c.length, c.maxline), c.hud) << c.in;
        EXPECT_EQ(Menu_GuiRessurectSc::ResolveTextSize(c.in, c.length), c.notes) << c.in;
    }
}

} // namespace
