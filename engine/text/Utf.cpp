/*
 * Decodes one code point per loop pass and re-encodes it at once in the other form. Neither
 * direction reports failure: bad UTF-8 is replaced and unpaired surrogates pass through. The UTF-8
 * decoder accepts surrogate values in three-byte form because ToUtf8 emits them, and the round
 * trip depends on that.
 */
#include "engine/text/Utf.h"

namespace engine {

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    ToUtf16(s, out);
    return out;
}

void ToUtf16(std::string_view s, std::u16string& out) {
    out.clear();
    // One unit per input byte is an upper bound, since even a four-byte sequence yields just two
    // units, so the loop never reallocates.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // These defaults stand for stray continuation bytes and lead bytes of no known form: one
        // U+FFFD, one byte consumed.
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 || (c >> 4) == 0xE || (c >> 3) == 0x1E) {
            len = (c >> 5) == 0x6 ? 2 : ((c >> 4) == 0xE ? 3 : 4);
            char32_t v = len == 2 ? (c & 0x1F) : (len == 3 ? (c & 0x0F) : (c & 0x07));
            // The whole sequence must fit in the input before its continuation bytes are read.
            bool ok = i + len <= s.size();
            for (std::size_t k = 1; ok && k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc >> 6) != 0x2)
                    ok = false;
                else
                    v = (v << 6) | (cc & 0x3F);
            }
            // Smallest value allowed for each sequence length, indexed by len. C0 80 decodes to 0,
            // below 0x80, so it is rejected as overlong. A rejected sequence consumes just its
            // lead byte, and decoding resumes at the next one.
            static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= kMin[len] && v <= 0x10FFFF)
                cp = v;
            else
                len = 1;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here: the top ten bits give D83D and the low ten give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
}

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A surrogate without its partner keeps its own value and takes the three-byte branch
        // below.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace engine
