#include "game/localization/TextWrap.h"

namespace TextWrap {
namespace {

// Decodes the UTF-8 sequence at `i` and moves `i` past it; a broken byte reads as itself.
char32_t Next(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) { // a cut sequence reads byte by byte
        ++i;
        return c;
    }
    char32_t cp = c & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Kinsoku: these never start a line (closing marks, small kana, the long-vowel mark) ...
bool NoLineStart(char32_t c) {
    constexpr std::u32string_view kMarks =
        U"、。，．：；？！）」』】〕〉》〙〗｝］ー・…‥々ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
        U"％,.!?:;)]}%";
    return kMarks.find(c) != std::u32string_view::npos;
}
// ... and these never end one (opening marks).
bool NoLineEnd(char32_t c) {
    constexpr std::u32string_view kMarks = U"（「『【〔〈《〘〖｛［([{";
    return kMarks.find(c) != std::u32string_view::npos;
}

} // namespace

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

int Columns(std::string_view text, bool skipTags) {
    int n = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (skipTags && text[i] == '<') {
            if (const std::size_t close = text.find('>', i); close != std::string_view::npos) {
                i = close + 1; // a tag runs to the next '>'
                continue;
            }
        }
        n += IsWide(Next(text, i)) ? 2 : 1;
    }
    return n;
}

std::vector<std::string_view> Pieces(std::string_view word) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    char32_t prev = 0;
    bool inTag = false;
    bool glue = false; // right after a tag: the tag stays with the character it styles
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t at = i;
        const char32_t c = Next(word, i);
        if (inTag || c == '<') {
            inTag = c != '>';
            glue = !inTag;
            continue;
        }
        if (at > start && !glue && (IsWide(prev) || IsWide(c)) && !NoLineStart(c) && !NoLineEnd(prev)) {
            pieces.push_back(word.substr(start, at - start));
            start = at;
        }
        prev = c;
        glue = false;
    }
    pieces.push_back(word.substr(start));
    return pieces;
}

} // namespace TextWrap
