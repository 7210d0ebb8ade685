/*
 * Turns a preference map into checksummed JSON text and back. Encoding makes one small object per
 * value, hashes the compact dump of the whole array and then lays the document out by hand.
 * Decoding parses without exceptions, checks format, version and checksum, and only then decodes
 * the entries. The first problem ends decoding with an error text and no values, so the caller
 * gets the whole map or nothing.
 */
#include "engine/prefs/PrefsFileFormat.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdio>

namespace engine {
namespace {
using nlohmann::json;

constexpr const char* kFormat = "veldaro-prefs";
constexpr int kVersion = 1;

// Takes an unsigned so that a 16-bit unit is tested whole: 0x0141 is refused rather than cut down
// to 0x41, "A".
bool IsPrintable(unsigned v) {
    return v >= 0x20 && v <= 0x7E;
}

// 64-bit FNV-1a, with the multiplication wrapping modulo 2^64. The bytes must be read as unsigned
// char: a signed char would sign-extend values above 0x7F and change the hash.
uint64_t Fnv1a64(std::string_view data) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// dump() writes no whitespace and puts object keys in sorted order, so the hash depends on neither
// the layout nor the member order in the file. The text needs 8 + 16 characters and a terminator,
// which fits the buffer.
std::string ChecksumText(const json& entries) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "fnv1a64:%016llx",
                  static_cast<unsigned long long>(Fnv1a64(entries.dump())));
    return buf;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1; // upper case is never written, so it counts as damage
}

// Reads `digits` hex digits starting at `pos`; nothing when any is not lower-case hex.
std::optional<uint32_t> ReadHex(std::string_view s, std::size_t pos, std::size_t digits) {
    // There is no bounds check here, so callers test the length first. Each digit moves the
    // earlier ones up four bits: "1f" gives 1 * 16 + 15 = 31.
    uint32_t v = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        int d = HexDigit(s[pos + i]);
        if (d < 0) return std::nullopt;
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    return v;
}

// Writes the highest digit first and pads with zeros, so 10 in two digits is "0a"; the fixed width
// is what lets the decoder split the text again.
void AppendHex(std::string& out, uint32_t v, int digits) {
    static const char* kDigits = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i)
        out.push_back(kDigits[(v >> (4 * i)) & 0xF]);
}

// The result has exactly two members, the key ("k" or "kx") and one value ("i", "f", "s" or "u");
// DecodeEntry() refuses any other count.
json EncodeEntry(const std::string& key, const PreferenceValue& value) {
    json e = json::object();
    bool plainKey = true;
    for (unsigned char c : key)
        plainKey = plainKey && IsPrintable(c);
    if (plainKey) {
        e["k"] = key;
    } else {
        std::string hex;
        for (unsigned char c : key)
            AppendHex(hex, c, 2);
        e["kx"] = hex;
    }
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        e["i"] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        std::string hex;
        AppendHex(hex, std::bit_cast<uint32_t>(*f), 8);
        e["f"] = hex;
    } else {
        const std::u16string& s = std::get<std::u16string>(value);
        bool plain = true;
        for (char16_t c : s)
            plain = plain && IsPrintable(c);
        if (plain) {
            // Narrowing each unit to a char loses nothing, because all of them were just found to
            // be at most 0x7E.
            e["s"] = std::string(s.begin(), s.end());
        } else {
            std::string hex;
            for (char16_t c : s)
                AppendHex(hex, c, 4);
            e["u"] = hex;
        }
    }
    return e;
}

// Decodes one entry into `out`; returns an error text, empty on success.
std::string DecodeEntry(const json& e, PreferenceMap& out) {
    // With exactly two members, a key and a value found below leave no room for a second value or
    // a stray field.
    if (!e.is_object() || e.size() != 2) return "an entry is not a key and one value";
    std::string key;
    if (auto it = e.find("k"); it != e.end() && it->is_string()) {
        key = it->get<std::string>();
    } else if (auto itx = e.find("kx"); itx != e.end() && itx->is_string()) {
        const std::string& hex = itx->get_ref<const std::string&>();
        // Must come before the loop, which reads two digits at every step and would run past the
        // end of an odd-length text.
        if (hex.size() % 2) return "a hex key has an odd length";
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            auto b = ReadHex(hex, i, 2);
            if (!b) return "a hex key is not hex";
            key.push_back(static_cast<char>(*b));
        }
    } else {
        return "an entry has no key";
    }
    PreferenceValue value;
    if (auto it = e.find("i"); it != e.end()) {
        if (!it->is_number_integer()) return "an int value is not an integer";
        int64_t v = it->get<int64_t>();
        // Catches unsigned numbers too large for int64_t before the signed test:
        // 18446744073709551615 would convert to -1 and pass as a valid int.
        if (it->is_number_unsigned() && it->get<uint64_t>() > INT32_MAX)
            return "an int value is out of range";
        if (v < INT32_MIN || v > INT32_MAX) return "an int value is out of range";
        value = static_cast<int32_t>(v);
    } else if (auto itf = e.find("f"); itf != e.end()) {
        if (!itf->is_string() || itf->get_ref<const std::string&>().size() != 8)
            return "a float value is malformed";
        auto bits = ReadHex(itf->get_ref<const std::string&>(), 0, 8);
        if (!bits) return "a float value is malformed";
        value = std::bit_cast<float>(*bits);
    } else if (auto its = e.find("s"); its != e.end()) {
        if (!its->is_string()) return "a string value is malformed";
        std::u16string s;
        for (unsigned char c : its->get_ref<const std::string&>()) {
            if (!IsPrintable(c)) return "a plain string value holds a non-printable byte";
            s.push_back(static_cast<char16_t>(c));
        }
        value = std::move(s);
    } else if (auto itu = e.find("u"); itu != e.end()) {
        if (!itu->is_string() || itu->get_ref<const std::string&>().size() % 4)
            return "a string value is malformed";
        const std::string& hex = itu->get_ref<const std::string&>();
        std::u16string s;
        for (std::size_t i = 0; i < hex.size(); i += 4) {
            auto u = ReadHex(hex, i, 4);
            if (!u) return "a string value is not hex";
            s.push_back(static_cast<char16_t>(*u));
        }
        value = std::move(s);
    } else {
        return "an entry has no value";
    }
    // emplace() does not overwrite, so a repeated key is reported instead of one value silently
    // winning. Both spellings meet here: "k":"A" and "kx":"41" are the same key.
    if (!out.emplace(std::move(key), std::move(value)).second) return "a key appears twice";
    return {};
}
} // namespace

// The map is ordered by key, so equal maps give identical text. The separators are written by
// hand, and an empty map still yields a valid empty array.
std::string EncodePrefsFile(const PreferenceMap& values) {
    json entries = json::array();
    for (const auto& [key, value] : values)
        entries.push_back(EncodeEntry(key, value));
    // One entry per line keeps the file readable; the checksum is over the compact form.
    std::string out = "{\"checksum\":\"" + ChecksumText(entries) + "\",\"entries\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out += i ? ",\n" : "\n";
        out += entries[i].dump();
    }
    out += "\n],\"format\":\"";
    out += kFormat;
    out += "\",\"version\":" + std::to_string(kVersion) + "}\n";
    return out;
}

PrefsDecodeResult DecodePrefsFile(std::string_view text) {
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return {std::nullopt, "not valid JSON (truncated or garbage)"};
    if (!doc.is_object()) return {std::nullopt, "not a preferences document"};
    auto format = doc.find("format");
    if (format == doc.end() || *format != kFormat) return {std::nullopt, "not a preferences document"};
    auto version = doc.find("version");
    if (version == doc.end() || *version != kVersion) return {std::nullopt, "unknown format version"};
    auto entries = doc.find("entries");
    auto checksum = doc.find("checksum");
    if (entries == doc.end() || !entries->is_array() || checksum == doc.end() || !checksum->is_string())
        return {std::nullopt, "entries or checksum missing"};
    // The hash is recomputed from the parsed array, not from the raw text. Checking it before the
    // entries means later errors concern content that was hashed in that form.
    if (*checksum != ChecksumText(*entries)) return {std::nullopt, "checksum mismatch"};
    PreferenceMap values;
    // Entries decoded before a bad one are dropped with the local map.
    for (const json& e : *entries)
        if (std::string err = DecodeEntry(e, values); !err.empty()) return {std::nullopt, err};
    return {std::move(values), {}};
}

} // namespace engine
