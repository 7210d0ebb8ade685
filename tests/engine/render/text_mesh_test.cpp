// Rich-text parsing and text mesh layout.
#include <gtest/gtest.h>

#include "engine/render/RichText.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

// Loads the font on first use and shares it between tests. Loading may fail, so callers check for
// null before they use it.
std::shared_ptr<Font> TestFont() {
    static std::shared_ptr<Font> font = Font::LoadDefault();
    return font;
}

// Turns the parsed characters back into a string for easy comparison. Whatever lies outside ASCII
// becomes '#', so code points that matter are checked one by one.
std::string Plain(const std::vector<StyledChar>& cs) {
    std::string s;
    for (const auto& c : cs)
        s.push_back(c.codepoint < 128 ? static_cast<char>(c.codepoint) : '#');
    return s;
}

TEST(RichText, TagsStyleTheirRunsAndNest) {
    std::vector<StyledChar> out;
    // Each letter sits one step deeper or shallower in the tags than the one before, so its style
    // shows which tags were open at that point.
    ParseRichText("a<b>b<color=#FF000080>c<size=40>d</size></color></b>e", true, out);
    ASSERT_EQ(Plain(out), "abcde");
    EXPECT_FALSE(out[0].bold);
    EXPECT_TRUE(out[1].bold);
    EXPECT_FALSE(out[1].hasColor);
    EXPECT_TRUE(out[2].hasColor);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_EQ(out[2].color, Color32(255, 0, 0, 128).ToColor());
    // Size 0 means that no size tag applies and the text's own font size is used.
    EXPECT_EQ(out[2].size, 0);
    EXPECT_EQ(out[3].size, 40);
    EXPECT_TRUE(out[3].hasColor);
    EXPECT_FALSE(out[4].bold);
    EXPECT_FALSE(out[4].hasColor);
}

// A tag disappears only if its name is known and its value can be read; otherwise its characters
// are shown as typed. A closing tag with no opening one is shown too, while a known tag that is
// never closed still works and is hidden.
TEST(RichText, BrokenOrUnknownTagsStayText) {
    struct Case {
        const char* in;
        const char* shown;
    } cases[] = {
        {"1 < 2", "1 < 2"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"</b>x", "</b>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"<u>x</u>", "<u>x</u>"},
        {"<b>unclosed", "unclosed"},
        {"<color=red>r</color>", "r"},
        {"<color=\"#00FF00\">g</color>", "g"},
        {"a<b", "a<b"},
    };
    // Reused for every parse, so ParseRichText has to replace the old contents instead of adding
    // to them.
    std::vector<StyledChar> out;
    for (const auto& c : cases) {
        ParseRichText(c.in, true, out);
        EXPECT_EQ(Plain(out), c.shown) << c.in;
    }
    // With rich text off even a correct tag is plain text.
    ParseRichText("<b>x</b>", false, out);
    EXPECT_EQ(Plain(out), "<b>x</b>");
    ParseRichText("Ä€", true, out); // UTF-8 decodes to code points
    // Five bytes, two for the first character and three for the second, must come out as two
    // entries.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].codepoint, 0xC4u);
    EXPECT_EQ(out[1].codepoint, 0x20ACu);
}

TEST(TextMesh, LinesAlignmentAndAnchor) {
    auto font = TestFont();
    ASSERT_NE(font, nullptr);
    TextMesh t;
    t.font = font;
    t.text = "WWWW\nW";
    t.fontSize = 20;
    t.characterSize = 1;
    EXPECT_EQ(t.lineCount(), 2);
    const float wide = t.lineWidths()[0], narrow = t.lineWidths()[1];
    // A line is as wide as the advances of its characters added up, so four equal letters are four
    // times one.
    EXPECT_NEAR(wide, narrow * 4, 1e-3f);
    // Size rule: font size 20 at character size 1 is 2 units per em.
    const float em = font->Find('W', false).advance / font->pixelHeight() * 20 * 0.1f;
    EXPECT_NEAR(narrow, em, 1e-4f);
    // Four letters and one: the line break makes no quad.
    EXPECT_EQ(t.quadCount(), 5);

    // Upper-left: the block hangs right and down from the origin.
    Bounds b = t.localBounds();
    EXPECT_NEAR(b.min().x, 0, 1e-4f);
    EXPECT_NEAR(b.max().y, 0, 1e-4f);
    // Middle-centre: centred on the origin.
    t.anchor = TextAnchor::MiddleCenter;
    b = t.localBounds();
    EXPECT_NEAR(b.center.x, 0, 1e-4f);
    EXPECT_NEAR(b.center.y, 0, 1e-4f);
    // Lower-right: the block ends at the origin.
    t.anchor = TextAnchor::LowerRight;
    b = t.localBounds();
    EXPECT_NEAR(b.max().x, 0, 1e-4f);
    EXPECT_NEAR(b.min().y, 0, 1e-4f);

    // Right alignment puts the short line's glyph at the right edge of the block.
    t.anchor = TextAnchor::UpperLeft;
    t.alignment = TextAlignment::Right;
    const Mesh& m = t.mesh();
    const auto& v = m.vertices();
    // Four vertices for each of the five quads. The last letter therefore owns 16 to 19, and
    // taking the larger x of 17 and 18 finds its right side without relying on the corner order.
    ASSERT_EQ(v.size(), 20u);
    float lastQuadMaxX = std::max(v[17].x, v[18].x);
    // The short line is one letter wide, so when pushed right its edge must lie in the last
    // letter's width of the block.
    EXPECT_GT(lastQuadMaxX, wide - em);
    t.alignment = TextAlignment::Left;
    // The change of alignment alone has to rebuild the mesh. The letter is back at the start of
    // its line, with a tenth of its width allowed for ink beyond the advance.
    EXPECT_LT(std::max(t.mesh().vertices()[17].x, t.mesh().vertices()[18].x), em * 1.1f);
}

TEST(TextMesh, SizeTagScalesAndColourTagKeepsTheTextsAlpha) {
    auto font = TestFont();
    ASSERT_NE(font, nullptr);
    TextMesh t;
    t.font = font;
    t.fontSize = 20;
    t.text = "x<size=40>x</size>";
    const auto& w = t.lineWidths();
    // Font size 20 times 0.1 gives the 2 units per em used here.
    const float single = font->Find('x', false).advance / font->pixelHeight() * 2.0f;
    // One letter at size 20 and one at 40 are 1 + 2 = 3 single widths.
    EXPECT_NEAR(w[0], single * 3, 1e-3f);
    t.text = "a<color=#00FF00>b</color>";
    t.color = {1, 1, 1, 0.5f};
    const auto& c = t.mesh().colors();
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0], Color(1, 1, 1, 0.5f));
    // The second quad starts at vertex 4. The tag gives the green and the text gives the alpha of
    // 0.5, so fading a text also fades its coloured parts.
    EXPECT_EQ(c[4], Color(0, 1, 0, 0.5f));
}

// The fields are plain and have no setters, so a change is noticed only when the mesh or a measure
// is next asked for. The version number tells whether a rebuild took place.
TEST(TextMesh, RebuildsOnlyWhenSomethingChanges) {
    auto font = TestFont();
    ASSERT_NE(font, nullptr);
    TextMesh t;
    t.font = font;
    t.text = "<b>Score</b> 10";
    const auto v1 = t.mesh().version();
    EXPECT_EQ(t.mesh().version(), v1);
    t.text = "<b>Score</b> 11";
    EXPECT_NE(t.mesh().version(), v1);
    EXPECT_TRUE(t.mesh().IsValid());
    t.text = "";
    // An empty text still counts as one line, though it has nothing to draw.
    EXPECT_EQ(t.quadCount(), 0);
    EXPECT_EQ(t.lineCount(), 1);
    // A character the font lacks draws the replacement glyph instead of nothing.
    t.text = "\xE4\xB8\xAD"; // U+4E2D
    EXPECT_EQ(t.quadCount(), 1);
}

} // namespace
