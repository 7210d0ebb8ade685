#pragma once
// Per-language font substitutions, set with the scene. Fonts are named by their resource path.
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
