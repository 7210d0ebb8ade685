#pragma once
// Per-language font substitutions, set with the scene. Fonts are named as engine::Font names them
// (by their font file).
#include "engine/data/Field.h"

#include <string>
#include <vector>

struct LFont {
    std::string language; // a system language name, e.g. "Russian"
    std::string font;     // the font to use for that language; empty for none
};

struct FontLocal {
    std::string font; // the base font used in the scenes
    std::vector<LFont> lFont;
};

// Scene data: {"language": "Russian", "font": "Fonts/TitleCyr"} and
// {"font": "Fonts/Title", "lFont": [ ... ]}.
template <> struct engine::FieldTraits<LFont> {
    static void Load(const Json& j, LFont& v, FieldReader& r);
    static Json Dump(const LFont& v, FieldWriter& w);
};
template <> struct engine::FieldTraits<FontLocal> {
    static void Load(const Json& j, FontLocal& v, FieldReader& r);
    static Json Dump(const FontLocal& v, FieldWriter& w);
};
