#pragma once
// A glyph cache over TrueType/OpenType faces: the regular face and, when given, the bold face share
// one single-channel atlas (coverage in the red channel). Glyphs are rasterised the first time a
// text asks for them, so a font with tens of thousands of glyphs (Chinese, Japanese) costs only
// what the screens show. The atlas grows by doubling up to kMaxAtlasSide; when that is full every
// glyph is dropped and baked again on demand. Either change moves glyphs in the atlas and bumps
// generation(): layouts made before must be made again (TextMesh does so by itself).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

class Font {
  public:
    struct Glyph {
        // Quad corners relative to the pen on the baseline, in atlas pixels, y up; the quad takes
        // in a few empty pixels around the ink.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };

    static constexpr int kMaxAtlasSide = 4096;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens the faces at pixelHeight (faceIndex picks a face of a collection such as a .ttc);
    // nothing when the regular face cannot be read.
    static std::shared_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath = {},
                                      int pixelHeight = 48, int faceIndex = 0);
    // A font description resource ("Fonts/Fonts.json": "regular", "bold", "faceIndex",
    // "pixelHeight"); its name is the resource path. Nothing when it or its regular face is unreadable.
    static std::shared_ptr<Font> LoadDescription(const std::string& resourcePath);
    // By a font's name: a description resource when it ends in ".json", else a font file.
    static std::shared_ptr<Font> LoadNamed(const std::string& name);
    // The font described by "Fonts/Fonts.json" (the system DejaVu Sans faces when it is missing).
    static std::shared_ptr<Font> LoadDefault();
    // The text meshes' shared font: the one set by SetDefault, else LoadDefault (once per process).
    static const std::shared_ptr<Font>& Default();
    // Makes `font` the default (a language whose script the game's own font lacks); null goes back
    // to the game's own font. Meshes laid out before keep the font they were laid out with.
    static void SetDefault(std::shared_ptr<Font> font);
    static constexpr std::string_view kDefaultDescription = "Fonts/Fonts.json";

    // The glyph for a code point, baked on first use; the replacement glyph ('?') when the font
    // lacks it. The reference stays valid until the next call that bakes.
    const Glyph& Find(std::uint32_t codepoint, bool bold);
    bool Has(std::uint32_t codepoint, bool bold);
    // Bakes every glyph of a UTF-8 text now (a screen about to open), so its first frame doesn't.
    void Prepare(std::string_view utf8, bool bold = false);

    int pixelHeight() const { return pixelHeight_; }
    // Metrics in atlas pixels: ascent above the baseline, descent below it (negative), gap.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    bool hasBold() const { return hasBold_; }
    // Changes whenever baked glyphs move in the atlas (growth, or a full atlas starting over).
    std::uint64_t generation() const { return generation_; }
    // Glyphs (and known-missing code points) held in the cache.
    std::size_t cachedCount() const { return glyphs_.size(); }
    std::string name;

  private:
    struct Faces;
    struct Entry {
        Glyph glyph;
        int x = 0, y = 0, w = 0, h = 0; // padded box in the atlas, pixels from the top-left
        bool missing = false;
    };
    static std::uint64_t Key(std::uint32_t cp, bool bold) { return (std::uint64_t(bold) << 32) | cp; }
    const Entry& Bake(std::uint32_t cp, bool bold);
    bool Place(int w, int h, int& x, int& y);
    void Grow();
    void StartOver();
    void SetUv(Entry& e) const;
    void CopyIntoAtlas(const unsigned char* bitmap, int w, int h, int x, int y);

    std::unique_ptr<Faces> faces_;
    std::unordered_map<std::uint64_t, Entry> glyphs_;
    Glyph fallback_;
    int pixelHeight_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    bool hasBold_ = false;
    std::shared_ptr<Texture> atlas_;
    std::uint64_t generation_ = 1;
    // Shelf packing: glyphs fill rows left to right; a row is as tall as its tallest glyph.
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

} // namespace engine
