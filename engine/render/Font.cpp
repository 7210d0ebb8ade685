#include "engine/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

constexpr int kFirstWidth = 1024, kFirstHeight = 256;
// Empty pixels around each glyph, drawn as part of its quad. A text a tenth of the bake size draws
// glyphs of a few atlas pixels (an "i", a hyphen) under one screen pixel, and a quad that covers no
// pixel centre is not drawn at all; the padding keeps such quads a pixel or more, while the mipmaps
// average the glyph into them. It also keeps the smaller mip levels from mixing in the neighbours.
constexpr int kPadding = 4;

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

struct Font::Faces {
    struct Face {
        std::vector<unsigned char> data;
        stbtt_fontinfo info{};
        float scale = 0;
    };
    Face face[2];
    std::vector<unsigned char> scratch; // one glyph's coverage before it goes into the atlas
};

Font::Font() : faces_(std::make_unique<Faces>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath, int pixelHeight,
                                 int faceIndex) {
    auto font = std::make_shared<Font>();
    Faces& faces = *font->faces_;
    auto open = [&](Faces::Face& f, const std::string& path) {
        f.data = ReadFile(path);
        if (f.data.empty()) return false;
        const int offset = stbtt_GetFontOffsetForIndex(f.data.data(), std::max(faceIndex, 0));
        if (offset < 0 || !stbtt_InitFont(&f.info, f.data.data(), offset)) return false;
        f.scale = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(pixelHeight));
        return true;
    };
    if (pixelHeight <= 0 || pixelHeight > 256 || !open(faces.face[0], regularPath)) {
        Log::Error("Font could not be read: " + regularPath);
        return nullptr;
    }
    if (!boldPath.empty()) {
        font->hasBold_ = open(faces.face[1], boldPath);
        if (!font->hasBold_) Log::Warning("Bold font could not be read: " + boldPath);
    }

    font->name = regularPath;
    font->pixelHeight_ = pixelHeight;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&faces.face[0].info, &asc, &desc, &gap);
    font->ascent_ = asc * faces.face[0].scale;
    font->descent_ = desc * faces.face[0].scale;
    font->lineGap_ = gap * faces.face[0].scale;

    // Rows go bottom-up in the texture (v = 0 at the bottom); the packer counts from the top.
    font->atlas_ = std::make_shared<Texture>(kFirstWidth, kFirstHeight, TextureFormat::R8);
    font->atlas_->name = "Font Atlas";
    font->atlas_->wrapMode = TextureWrapMode::Clamp;
    std::fill(font->atlas_->mutablePixels().begin(), font->atlas_->mutablePixels().end(), 0);
    font->glyphs_.reserve(1024);
    font->fallback_ = font->Bake('?', false).glyph;
    // Latin and Latin-1 up front: the run's texts then never bake mid-frame in the Western languages.
    for (std::uint32_t cp = 32; cp < 256; ++cp) {
        if (cp >= 127 && cp < 160) continue;
        font->Bake(cp, false);
        if (font->hasBold_) font->Bake(cp, true);
    }
    font->atlas_->Apply();
    return font;
}

std::shared_ptr<Font> Font::LoadDescription(const std::string& resourcePath) {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    int size = 48, index = 0;
    auto text = Resources::LoadText(resourcePath);
    if (text) {
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object()) {
            Log::Error("Font description is not a JSON object: " + resourcePath);
            return nullptr;
        }
        try {
            regular = doc.value("regular", regular);
            bold = doc.value("bold", std::string());
            size = doc.value("pixelHeight", size);
            index = doc.value("faceIndex", 0);
        } catch (const nlohmann::json::exception& e) {
            Log::Error("Font description " + resourcePath + ": " + e.what());
            return nullptr;
        }
    } else if (resourcePath != kDefaultDescription) {
        Log::Error("Font description not found: " + resourcePath);
        return nullptr;
    }
    auto font = Load(regular, bold, size, index);
    if (font) font->name = resourcePath;
    return font;
}

std::shared_ptr<Font> Font::LoadNamed(const std::string& name) {
    if (name.size() > 5 && name.ends_with(".json")) return LoadDescription(name);
    return Load(name);
}

std::shared_ptr<Font> Font::LoadDefault() {
    return LoadDescription(std::string(kDefaultDescription));
}

namespace {
std::shared_ptr<Font>& DefaultOverride() {
    static std::shared_ptr<Font> font;
    return font;
}
} // namespace

const std::shared_ptr<Font>& Font::Default() {
    if (DefaultOverride()) return DefaultOverride();
    static const std::shared_ptr<Font> font = LoadDefault();
    return font;
}

void Font::SetDefault(std::shared_ptr<Font> font) {
    DefaultOverride() = std::move(font);
}

const Font::Glyph& Font::Find(std::uint32_t codepoint, bool bold) {
    bold = bold && hasBold_;
    auto it = glyphs_.find(Key(codepoint, bold));
    const Entry& e = it != glyphs_.end() ? it->second : Bake(codepoint, bold);
    if (!e.missing) return e.glyph;
    if (bold) return Find(codepoint, false); // the regular face may have what the bold one lacks
    return fallback_;
}

bool Font::Has(std::uint32_t codepoint, bool bold) {
    bold = bold && hasBold_;
    auto it = glyphs_.find(Key(codepoint, bold));
    return !(it != glyphs_.end() ? it->second : Bake(codepoint, bold)).missing;
}

void Font::Prepare(std::string_view utf8, bool bold) {
    std::vector<StyledChar> chars;
    ParseRichText(utf8, true, chars);
    for (const StyledChar& c : chars)
        if (c.codepoint >= 32) Find(c.codepoint, bold || c.bold);
}

const Font::Entry& Font::Bake(std::uint32_t cp, bool bold) {
    Faces::Face& f = faces_->face[bold ? 1 : 0];
    Entry e;
    const int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
    // Code points the face lacks are remembered as missing, so they cost one look-up from then on.
    if (index == 0 && cp != 32 && cp != 160) {
        e.missing = true;
        return glyphs_[Key(cp, bold)] = e;
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
    e.glyph.advance = advance * f.scale;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, index, f.scale, f.scale, &ix0, &iy0, &ix1, &iy1);
    const int w = ix1 - ix0, h = iy1 - iy0;
    if (w > 0 && h > 0) {
        int x = 0, y = 0;
        if (!Place(w + 2 * kPadding, h + 2 * kPadding, x, y)) {
            Log::Warning("Font " + name + ": glyph " + std::to_string(cp) + " is larger than the atlas");
            e.missing = true;
            return glyphs_[Key(cp, bold)] = e;
        }
        faces_->scratch.assign(static_cast<std::size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&f.info, faces_->scratch.data(), w, h, w, f.scale, f.scale, index);
        // The box is the padded one: quad and texture coordinates take the empty border in.
        e.x = x;
        e.y = y;
        e.w = w + 2 * kPadding;
        e.h = h + 2 * kPadding;
        CopyIntoAtlas(faces_->scratch.data(), w, h, x + kPadding, y + kPadding);
        // Pen-relative box, y up (the bitmap box counts y down from the baseline).
        e.glyph.x0 = static_cast<float>(ix0 - kPadding);
        e.glyph.x1 = static_cast<float>(ix1 + kPadding);
        e.glyph.y0 = static_cast<float>(-iy1 - kPadding);
        e.glyph.y1 = static_cast<float>(-iy0 + kPadding);
        SetUv(e);
        atlas_->Apply();
    }
    return glyphs_[Key(cp, bold)] = e;
}

bool Font::Place(int w, int h, int& x, int& y) {
    for (;;) {
        const int width = atlas_->width(), height = atlas_->height();
        if (w > kMaxAtlasSide || h > kMaxAtlasSide) return false;
        if (shelfX_ + w > width) { // next shelf
            shelfY_ += shelfH_;
            shelfX_ = 0;
            shelfH_ = 0;
        }
        if (shelfX_ + w <= width && shelfY_ + h <= height) {
            x = shelfX_;
            y = shelfY_;
            shelfX_ += w;
            shelfH_ = std::max(shelfH_, h);
            return true;
        }
        if (width < kMaxAtlasSide || height < kMaxAtlasSide)
            Grow();
        else
            StartOver();
    }
}

void Font::Grow() {
    const int oldW = atlas_->width(), oldH = atlas_->height();
    const int w = oldH < oldW ? oldW : oldW * 2, h = oldH < oldW ? oldH * 2 : oldH;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h, 0);
    const std::vector<std::uint8_t>& old = atlas_->pixels();
    // Same place from the top-left: storage row r of the old atlas is row oldH-1-r from the top.
    for (int top = 0; top < oldH; ++top)
        std::copy_n(old.data() + static_cast<std::size_t>(oldH - 1 - top) * oldW, oldW,
                    pixels.data() + static_cast<std::size_t>(h - 1 - top) * w);
    atlas_->Replace(w, h, std::move(pixels));
    for (auto& [key, e] : glyphs_)
        if (!e.missing) SetUv(e);
    // A glyph with a box has a place, so re-deriving the replacement's coordinates is enough.
    auto q = glyphs_.find(Key('?', false));
    if (q != glyphs_.end() && !q->second.missing) fallback_ = q->second.glyph;
    ++generation_;
}

void Font::StartOver() {
    Log::Info("Font " + name + ": atlas full, glyphs baked again as texts need them");
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    std::fill(atlas_->mutablePixels().begin(), atlas_->mutablePixels().end(), 0);
    atlas_->Apply();
    ++generation_;
    fallback_ = {};
    // The replacement comes back first; it is small and always fits an empty atlas.
    fallback_ = Bake('?', false).glyph;
}

void Font::SetUv(Entry& e) const {
    const float W = static_cast<float>(atlas_->width()), H = static_cast<float>(atlas_->height());
    e.glyph.u0 = e.x / W;
    e.glyph.u1 = (e.x + e.w) / W;
    e.glyph.v0 = 1.0f - (e.y + e.h) / H;
    e.glyph.v1 = 1.0f - e.y / H;
}

void Font::CopyIntoAtlas(const unsigned char* bitmap, int w, int h, int x, int y) {
    const int W = atlas_->width(), H = atlas_->height();
    auto& dst = atlas_->mutablePixels();
    for (int row = 0; row < h; ++row)
        std::copy_n(bitmap + static_cast<std::size_t>(row) * w, w,
                    dst.data() + static_cast<std::size_t>(H - 1 - (y + row)) * W + x);
}

} // namespace engine
