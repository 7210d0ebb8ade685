#include "engine/render/Font.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Latin, Latin-1, Latin Extended-A, Greek, Cyrillic, and the common typographic marks: what the
// game's languages need.
struct Range {
    int first, count;
};
constexpr Range kRanges[] = {{32, 95},       {160, 224},  {0x370, 0x90}, {0x400, 0x60},
                             {0x2010, 0x18}, {0x20AC, 1}, {0x2122, 1},   {0x2022, 1}};

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::shared_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath,
                                 int pixelHeight) {
    const std::vector<unsigned char> regular = ReadFile(regularPath);
    stbtt_fontinfo info;
    if (regular.empty() ||
        !stbtt_InitFont(&info, regular.data(), stbtt_GetFontOffsetForIndex(regular.data(), 0))) {
        Log::Error("Font could not be read: " + regularPath);
        return nullptr;
    }
    const std::vector<unsigned char> bold =
        boldPath.empty() ? std::vector<unsigned char>() : ReadFile(boldPath);
    if (!boldPath.empty() && bold.empty()) Log::Warning("Bold font could not be read: " + boldPath);

    auto font = std::make_shared<Font>();
    font->name = regularPath;
    font->pixelHeight_ = pixelHeight;
    font->hasBold_ = !bold.empty();
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
    font->ascent_ = asc * scale;
    font->descent_ = desc * scale;
    font->lineGap_ = gap * scale;

    int glyphCount = 0;
    for (const Range& r : kRanges)
        glyphCount += r.count;
    std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(glyphCount) * 2);

    // Grow the atlas until every glyph of both faces fits.
    for (int side = 1024; side <= 4096; side *= 2) {
        const int w = side * 2, h = side;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, pixels.data(), w, h, 0, 2, nullptr)) break;
        bool ok = true;
        std::size_t offset = 0;
        for (int face = 0; face < (font->hasBold_ ? 2 : 1) && ok; ++face) {
            const unsigned char* data = face == 0 ? regular.data() : bold.data();
            for (const Range& r : kRanges) {
                if (!stbtt_PackFontRange(&pc, data, 0, static_cast<float>(pixelHeight), r.first, r.count,
                                         packed.data() + offset)) {
                    ok = false;
                    break;
                }
                offset += static_cast<std::size_t>(r.count);
            }
        }
        stbtt_PackEnd(&pc);
        if (!ok) continue;

        // Atlas rows go bottom-up in the texture (v = 0 at the bottom).
        auto atlas = std::make_shared<Texture>(w, h, TextureFormat::R8);
        atlas->name = "Font Atlas";
        atlas->wrapMode = TextureWrapMode::Clamp;
        auto& dst = atlas->mutablePixels();
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels.data() + static_cast<std::size_t>(y) * w, w,
                        dst.data() + static_cast<std::size_t>(h - 1 - y) * w);
        atlas->Apply();
        font->atlas_ = atlas;

        stbtt_fontinfo faces[2];
        stbtt_InitFont(&faces[0], regular.data(), stbtt_GetFontOffsetForIndex(regular.data(), 0));
        if (font->hasBold_)
            stbtt_InitFont(&faces[1], bold.data(), stbtt_GetFontOffsetForIndex(bold.data(), 0));
        offset = 0;
        for (int face = 0; face < (font->hasBold_ ? 2 : 1); ++face)
            for (const Range& r : kRanges)
                for (int i = 0; i < r.count; ++i) {
                    const stbtt_packedchar& pcx = packed[offset++];
                    Glyph g;
                    g.x0 = pcx.xoff;
                    g.x1 = pcx.xoff2;
                    g.y0 = -pcx.yoff2;
                    g.y1 = -pcx.yoff;
                    g.u0 = pcx.x0 / float(w);
                    g.u1 = pcx.x1 / float(w);
                    g.v0 = 1.0f - pcx.y1 / float(h);
                    g.v1 = 1.0f - pcx.y0 / float(h);
                    g.advance = pcx.xadvance;
                    const int cp = r.first + i;
                    // Code points the face lacks pack as empty boxes; leave them out so Find falls back.
                    if (cp != 32 && cp != 160 && stbtt_FindGlyphIndex(&faces[face], cp) == 0) continue;
                    font->glyphs_[Key(static_cast<std::uint32_t>(cp), face == 1)] = g;
                }
        font->fallback_ = font->Find('?', false);
        return font;
    }
    Log::Error("Font atlas does not fit: " + regularPath);
    return nullptr;
}

std::shared_ptr<Font> Font::LoadDefault() {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    int size = 48;
    if (auto text = Resources::LoadText("Fonts/Fonts.json")) {
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object()) {
            regular = doc.value("regular", regular);
            bold = doc.value("bold", bold);
            size = doc.value("pixelHeight", size);
        }
    }
    return Load(regular, bold, size);
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = LoadDefault();
    return font;
}

const Font::Glyph& Font::Find(std::uint32_t codepoint, bool bold) const {
    if (bold && hasBold_) {
        auto it = glyphs_.find(Key(codepoint, true));
        if (it != glyphs_.end()) return it->second;
    }
    auto it = glyphs_.find(Key(codepoint, false));
    return it != glyphs_.end() ? it->second : fallback_;
}

bool Font::Has(std::uint32_t codepoint, bool bold) const {
    return glyphs_.count(Key(codepoint, bold && hasBold_)) != 0;
}

} // namespace engine
