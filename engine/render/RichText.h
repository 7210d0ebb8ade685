#pragma once
// Rich-text markup of text meshes: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>,
// <size=N> and their closing tags, nested. Tags that are unknown, malformed or closed without
// being opened are shown as plain text, so a stray '<' never swallows the rest of a line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct StyledChar {
    std::uint32_t codepoint = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
    float size = 0; // 0: the text's own size
};

// Working storage of the parser, kept by a caller that parses every frame so it allocates nothing
// once grown.
struct RichTextScratch {
    std::u16string units;
    std::string tag;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

// Appends the characters of utf8 to out (cleared first). richText false: tags stay plain text.
void ParseRichText(std::string_view utf8, bool richText, std::vector<StyledChar>& out);
void ParseRichText(std::string_view utf8, bool richText, std::vector<StyledChar>& out,
                   RichTextScratch& scratch);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
bool ParseColor(std::string_view text, Color& out);

} // namespace engine
