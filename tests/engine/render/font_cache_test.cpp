// The glyph cache: glyphs baked on first use, atlas growth and starting over without a wrong
// picture, and no allocation once a text's glyphs are cached.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr std::uint32_t kFirstHan = 0x4E00;

std::shared_ptr<Font> CjkFont(int pixelHeight) {
    if (!std::filesystem::exists(kCjk)) return nullptr;
    return Font::Load(kCjk, {}, pixelHeight, 2);
}

// Coverage inside a glyph's atlas box, read through its texture coordinates.
long Coverage(const Font& font, const Font::Glyph& g) {
    const Texture& t = *font.atlas();
    const int x0 = int(g.u0 * t.width() + 0.5f), x1 = int(g.u1 * t.width() + 0.5f);
    const int y0 = int(g.v0 * t.height() + 0.5f), y1 = int(g.v1 * t.height() + 0.5f);
    long sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += t.pixels()[static_cast<std::size_t>(y) * t.width() + x];
    return sum;
}

TEST(FontCache, BakesOnFirstUseAndRemembersMissingGlyphs) {
    auto font = CjkFont(48);
    if (!font) GTEST_SKIP() << "no CJK font installed";
    const std::size_t before = font->cachedCount();
    const std::uint64_t version = font->atlas()->version();
    const Font::Glyph& han = font->Find(kFirstHan, false);
    EXPECT_GT(han.x1, han.x0);
    EXPECT_GT(han.advance, 0);
    EXPECT_GT(Coverage(*font, han), 0);
    EXPECT_EQ(font->cachedCount(), before + 1);
    EXPECT_NE(font->atlas()->version(), version);

    // Cached: no new entry, no new upload.
    const std::uint64_t baked = font->atlas()->version();
    font->Find(kFirstHan, false);
    EXPECT_EQ(font->cachedCount(), before + 1);
    EXPECT_EQ(font->atlas()->version(), baked);

    // A code point the face lacks draws as '?' and is looked up once.
    const std::uint32_t unassigned = 0x0378;
    EXPECT_FALSE(font->Has(unassigned, false));
    const std::size_t known = font->cachedCount();
    EXPECT_EQ(font->Find(unassigned, false).advance, font->Find('?', false).advance);
    EXPECT_EQ(font->cachedCount(), known);
}

TEST(FontCache, GrowingAndStartingOverKeepEveryGlyphWhereItsCoordinatesSay) {
    // Large glyphs fill the largest atlas after a few hundred, so both paths run quickly.
    auto font = CjkFont(200);
    if (!font) GTEST_SKIP() << "no CJK font installed";
    const Font::Glyph first = font->Find(kFirstHan, false);
    const long firstInk = Coverage(*font, first);
    ASSERT_GT(firstInk, 0);

    const std::uint64_t gen = font->generation();
    const int width = font->atlas()->width(), height = font->atlas()->height();
    std::uint32_t cp = kFirstHan + 1;
    while (font->atlas()->width() == width && font->atlas()->height() == height)
        font->Find(cp++, false);
    EXPECT_GT(font->generation(), gen);
    // Moved by the growth, found where its new coordinates point, with the same ink.
    EXPECT_EQ(Coverage(*font, font->Find(kFirstHan, false)), firstInk);

    // Fill the largest atlas: it starts over and bakes what is asked for again.
    const std::size_t peak = [&] {
        std::size_t most = 0;
        for (int i = 0; i < 2000 && font->cachedCount() >= most; ++i) {
            most = std::max(most, font->cachedCount());
            font->Find(cp++, false);
        }
        return most;
    }();
    EXPECT_EQ(font->atlas()->width(), Font::kMaxAtlasSide);
    EXPECT_LT(font->cachedCount(), peak);
    EXPECT_EQ(Coverage(*font, font->Find(kFirstHan, false)), firstInk);
    EXPECT_GT(Coverage(*font, font->Find('?', false)), 0);
}

TEST(FontCache, TextMeshLaysOutAgainWhenItsGlyphsMove) {
    auto font = CjkFont(200);
    if (!font) GTEST_SKIP() << "no CJK font installed";
    TextMesh t;
    t.font = font;
    t.text = "\xE4\xB8\xAD\xE6\x96\x87"; // two Han characters
    const auto uv = t.mesh().uv()[0];
    const auto version = t.mesh().version();
    const int width = font->atlas()->width(), height = font->atlas()->height();
    for (std::uint32_t cp = kFirstHan; font->atlas()->width() == width && font->atlas()->height() == height;
         ++cp)
        font->Find(cp, false);
    const Mesh& m = t.mesh();
    EXPECT_NE(m.version(), version);
    const Font::Glyph& g = font->Find(0x4E2D, false);
    EXPECT_TRUE(uv.x != g.u0 || uv.y != g.v0); // the growth moved the glyph's coordinates
    EXPECT_FLOAT_EQ(m.uv()[0].x, g.u0);
    EXPECT_FLOAT_EQ(m.uv()[0].y, g.v0);
}

TEST(FontCache, CachedTextAllocatesNothing) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "allocations not counted here";
    auto font = CjkFont(48);
    if (!font) GTEST_SKIP() << "no CJK font installed";
    font->Prepare("\xE5\x88\x86\xE6\x95\xB0 12345 <b>\xE9\xAD\x82</b>");
    testsupport::AllocationCounter counter;
    for (std::uint32_t cp : {0x5206u, 0x6570u, 0x9B42u, std::uint32_t('1'), std::uint32_t(' ')})
        font->Find(cp, false);
    EXPECT_EQ(counter.count(), 0u);
}

TEST(FontCache, DescriptionsNameTheirFontAndRejectBrokenFiles) {
    auto def = Font::LoadDefault();
    ASSERT_TRUE(def);
    EXPECT_EQ(def->name, Font::kDefaultDescription);
    EXPECT_FALSE(Font::LoadNamed("Fonts/NoSuchFont.json"));
    EXPECT_FALSE(Font::Load("/no/such/font.ttf"));
    EXPECT_FALSE(Font::Load(kCjk, {}, 0));
}

} // namespace
