/*
 * Turns the tile list's text into numbered variants. Load fetches the text; Parse splits it into
 * lines and fields, checks that configs and types arrive in order, and numbers the variants of
 * each pair as their lines appear. A bad line is logged and ends the parse: the entries before it
 * are kept and Complete stays false.
 */
#include "game/track/TileManifest.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <charconv>

namespace {
// The carriage return counts as space, so a field such as "2\r" still parses as 2.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // Running to i == size emits the last field without a closing comma: "1,2," gives three
    // fields, the last one empty.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ',' || line[i] == '\n') {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

void Fail(std::size_t lineIndex, const std::string& what) {
    engine::Log::Error("TileSetManifest line " + std::to_string(lineIndex + 1) + ": " + what);
}
} // namespace

bool ParseManifestInt(std::string_view text, int& value) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b]))
        ++b;
    while (e > b && IsSpace(text[e - 1]))
        --e;
    text = text.substr(b, e - b);
    bool negative = false;
    // The sign is taken off here because from_chars accepts no plus; a second sign then fails the
    // digit check.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Catches blank text and a lone sign.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // Parse with the sign attached so that the most negative value still fits.
    std::string digits = (negative ? "-" : "") + std::string(text);
    // A number too large for int gives an error code and leaves value unchanged.
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && ptr == digits.data() + digits.size();
}

std::vector<std::string> TileManifest::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

TileManifest TileManifest::Parse(std::string_view text) {
    TileManifest manifest;
    manifest.Lines = SplitLines(text);
    // variants[config - 1][type - 1] = number of variants listed so far
    std::vector<std::vector<int>> variants;
    // Starts at 2 to pass the two header lines.
    for (std::size_t i = 2; i < manifest.Lines.size(); ++i) {
        const auto fields = SplitFields(manifest.Lines[i]);
        // Short lines are skipped without an error, which covers the empty line after a final line
        // feed.
        if (fields.size() < 3) continue;
        int config = 0, type = 0;
        if (!ParseManifestInt(fields[0], config)) {
            Fail(i, "config \"" + std::string(fields[0]) + "\" is not a number");
            return manifest;
        }
        if (!ParseManifestInt(fields[1], type)) {
            Fail(i, "type \"" + std::string(fields[1]) + "\" is not a number");
            return manifest;
        }
        // With two configs seen, 1 to 3 are accepted and 4 is refused; types follow the same rule
        // within their config.
        if (config < 1 || config > (int)variants.size() + 1) {
            Fail(i, "config " + std::to_string(config) + " out of order (" + std::to_string(variants.size()) +
                        " configs so far)");
            return manifest;
        }
        if (config > (int)variants.size()) variants.emplace_back();
        auto& types = variants[config - 1];
        if (type < 1 || type > (int)types.size() + 1) {
            Fail(i, "type " + std::to_string(type) + " out of order (config " + std::to_string(config) +
                        " has " + std::to_string(types.size()) + " types so far)");
            return manifest;
        }
        if (type > (int)types.size()) types.push_back(0);
        // Two lines for config 1, type 1 get variants 1 and 2; a later return to that pair
        // continues with 3.
        const int var = ++types[type - 1];
        manifest.Entries.push_back({config, type, var, std::string(fields[2])});
    }
    manifest.Complete = true;
    return manifest;
}

TileManifest TileManifest::Load() {
    const auto text = engine::Resources::LoadText("TileSetManifest");
    if (!text) {
        engine::Log::Error("TileSetManifest not found");
        return {};
    }
    return Parse(*text);
}
