#pragma once
// A glyph atlas baked from TrueType files: the regular face and, when given, the bold face share
// one single-channel atlas. Coverage sits in the red channel.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

class Font {
  public:
    struct Glyph {
        // Quad corners relative to the pen on the baseline, in atlas pixels, y up.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };

    // Bakes the faces at pixelHeight; nothing when the regular face cannot be read.
    static std::shared_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath = {},
                                      int pixelHeight = 48);
    // The font named by "Fonts/Fonts.json" (the system DejaVu Sans faces by default).
    static std::shared_ptr<Font> LoadDefault();
    // LoadDefault, once per process (the text meshes' shared font).
    static const std::shared_ptr<Font>& Default();

    // The glyph for a code point, or the replacement glyph ('?') when the font lacks it.
    const Glyph& Find(std::uint32_t codepoint, bool bold) const;
    bool Has(std::uint32_t codepoint, bool bold) const;

    int pixelHeight() const { return pixelHeight_; }
    // Metrics in atlas pixels: ascent above the baseline, descent below it (negative), gap.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    bool hasBold() const { return hasBold_; }
    std::string name;

  private:
    static std::uint64_t Key(std::uint32_t cp, bool bold) { return (std::uint64_t(bold) << 32) | cp; }
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    Glyph fallback_;
    int pixelHeight_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    bool hasBold_ = false;
    std::shared_ptr<Texture> atlas_;
};

} // namespace engine
