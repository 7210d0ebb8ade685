/*
 * Writes and splits the semicolon-separated text record, leaving number parsing and the integrity
 * test to the caller.
 */
#include "game/anticheat/ProtectedRecord.h"

#include "engine/text/Utf.h"

#include <vector>

namespace protected_record {

std::u16string Join(std::string_view name, const std::string& value, const std::string& antiValue,
                    int32_t shifter, int32_t mask) {
    std::string line(name);
    for (char& c : line)
        if (c == ';') c = '_';
    line += ';' + value + ';' + antiValue + ';' + std::to_string(shifter) + ';' + std::to_string(mask);
    return engine::ToUtf16(line);
}

std::optional<std::array<std::u16string, 4>> Fields(std::u16string_view record) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last field, which has no semicolon after it,
    // is also collected: "a;5;6;7;8" gives five parts and returns 5, 6, 7, 8. An empty record
    // gives one part and is refused.
    for (std::size_t i = 0; i <= record.size(); ++i) {
        if (i == record.size() || record[i] == u';') {
            parts.push_back(record.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() < 5) return std::nullopt;
    return std::array<std::u16string, 4>{std::u16string(parts[1]), std::u16string(parts[2]),
                                         std::u16string(parts[3]), std::u16string(parts[4])};
}

} // namespace protected_record
