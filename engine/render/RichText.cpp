/*
 * Converts marked-up UTF-8 text into a list of characters that each carry their own style. The
 * text is first turned into UTF-16 units, which are walked once: a recognised tag changes the
 * current style, and other characters are emitted with the style in force. Bold and italic are
 * nesting counters, while colours and sizes are stacks whose top applies. Closing a tag thus
 * brings back the enclosing style.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <charconv>
#include <string>

#include "engine/text/Utf.h"

namespace engine {

namespace {

Color Bytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return Color32(r, g, b, a).ToColor();
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The stacks are references into the caller's scratch storage, which must outlive this object.
struct State {
    int bold = 0, italic = 0;
    std::vector<Color>& colors;
    std::vector<float>& sizes;
};

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Applies a tag (the text between '<' and '>'); false if it is not one we know.
bool ApplyTag(std::string_view tag, State& s) {
    // Counting depth keeps nested tags right: in <b><b>x</b>y</b> the y is still bold.
    if (tag == "b") return ++s.bold, true;
    if (tag == "i") return ++s.italic, true;
    if (tag == "/b") return s.bold > 0 ? (--s.bold, true) : false;
    if (tag == "/i") return s.italic > 0 ? (--s.italic, true) : false;
    if (tag == "/color") {
        if (s.colors.empty()) return false;
        s.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (s.sizes.empty()) return false;
        s.sizes.pop_back();
        return true;
    }
    // Style changes only after the value has parsed, so a refused tag can be shown as text without
    // side effects.
    if (tag.substr(0, 6) == "color=") {
        Color c;
        if (!ParseColor(Unquote(tag.substr(6)), c)) return false;
        s.colors.push_back(c);
        return true;
    }
    if (tag.substr(0, 5) == "size=") {
        const std::string_view v = Unquote(tag.substr(5));
        float size = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The whole value must be a number, so "12px" is refused. Zero is refused as well, because
        // StyledChar uses 0 for the text's own size.
        if (ec != std::errc() || p != v.data() + v.size() || size <= 0) return false;
        s.sizes.push_back(size);
        return true;
    }
    return false;
}

} // namespace

bool ParseColor(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') {
        const std::string_view h = text.substr(1);
        // Digits are all verified first, since the arithmetic below would turn Hex's -1 into a
        // wrong byte. On failure out is left unchanged.
        for (char c : h)
            if (Hex(c) < 0) return false;
        auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(Hex(h[i]) * 16 + Hex(h[i + 1])); };
        if (h.size() == 3) {
            // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, and f becomes
            // 255.
            out = Bytes(static_cast<std::uint8_t>(Hex(h[0]) * 17), static_cast<std::uint8_t>(Hex(h[1]) * 17),
                        static_cast<std::uint8_t>(Hex(h[2]) * 17));
            return true;
        }
        if (h.size() == 6 || h.size() == 8) {
            out = Bytes(byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 255);
            return true;
        }
        return false;
    }
    static const std::pair<const char*, std::uint32_t> kNames[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
        {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
        {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00}};
    // Names match exactly, lower case only, and give an opaque colour.
    for (const auto& [name, rgb] : kNames)
        if (text == name) {
            out = Bytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
            return true;
        }
    return false;
}

void ParseRichText(std::string_view utf8, bool richText, std::vector<StyledChar>& out) {
    RichTextScratch scratch;
    ParseRichText(utf8, richText, out, scratch);
}

void ParseRichText(std::string_view utf8, bool richText, std::vector<StyledChar>& out,
                   RichTextScratch& scratch) {
    out.clear();
    // Emptying the stacks keeps tags left open in the previous text from styling this one, while
    // the storage can be reused.
    scratch.colors.clear();
    scratch.sizes.clear();
    State s{0, 0, scratch.colors, scratch.sizes};
    ToUtf16(utf8, scratch.units);
    const std::u16string& units = scratch.units;
    auto emit = [&](std::uint32_t cp) {
        StyledChar c;
        c.codepoint = cp;
        c.bold = s.bold > 0;
        c.italic = s.italic > 0;
        c.hasColor = !s.colors.empty();
        if (c.hasColor) c.color = s.colors.back();
        c.size = s.sizes.empty() ? 0 : s.sizes.back();
        out.push_back(c);
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t cp = units[i];
        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. An unpaired surrogate is emitted as it stands.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        if (richText && cp == '<') {
            const std::size_t close = units.find(u'>', i + 1);
            const std::size_t nextOpen = units.find(u'<', i + 1);
            // Another '<' before the '>' means this one is text: in "a < b <i>" only the second
            // opens a tag. A tag may hold at most 64 units.
            if (close != std::u16string::npos && (nextOpen == std::u16string::npos || nextOpen > close) &&
                close - i - 1 <= 64) {
                // Tags are plain ASCII; anything else in them makes them text.
                std::string& tag = scratch.tag;
                tag.clear();
                bool ascii = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (units[k] > 0x7f) ascii = false;
                    tag.push_back(static_cast<char>(units[k]));
                }
                if (ascii && ApplyTag(tag, s)) {
                    // The loop's own increment then steps past the '>'. When the tag is refused,
                    // only the '<' is emitted and scanning goes on right after it.
                    i = close;
                    continue;
                }
            }
        }
        emit(cp);
    }
}

} // namespace engine
