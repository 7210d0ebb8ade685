#include "game/localization/LocalizationFile.h"

#include <algorithm>
#include <cctype>

namespace {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

// Line lengths count characters as the text tools that write these files do (UTF-16 code units),
// not bytes, so a short line in a non-Latin script is judged like a Latin one.
bool LongerThanTwoCharacters(std::string_view line) {
    std::size_t units = 0;
    for (unsigned char c : line) {
        if ((c & 0xC0) == 0x80) continue; // continuation byte
        units += c >= 0xF0 ? 2 : 1;       // four-byte sequences are surrogate pairs
        if (units > 2) return true;
    }
    return false;
}

} // namespace

std::string LocalizationFile::PathFor(std::string_view language) {
    bool plain = !language.empty() && std::all_of(language.begin(), language.end(),
                                                  [](unsigned char c) { return std::isalnum(c) != 0; });
    if (!plain) return {};
    std::string path = "Localization/Localization_";
    path.append(language);
    path.append(".xml");
    return path;
}

std::string LocalizationFile::FileLanguage(std::string_view systemLanguage) {
    if (systemLanguage == "Chinese" || systemLanguage == "ChineseTraditional") return "ChineseSimplified";
    return std::string(systemLanguage);
}

std::size_t LocalizationFile::Parse(std::string_view text, LocalizedStrings& table) {
    std::size_t added = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;

        if (!LongerThanTwoCharacters(line) || line.starts_with("//")) continue;
        std::string entry = ReplaceAll(line, " = ", "=");
        std::size_t eq = entry.find('=');
        if (eq == std::string::npos) continue; // "=text" is the entry of the empty key
        std::string key = entry.substr(0, eq);
        if (table.contains(key)) continue;
        table.emplace(std::move(key), ReplaceAll(std::string_view(entry).substr(eq + 1), "\\n", "\n"));
        ++added;
    }
    return added;
}

std::string LocalizationFile::ApplyTag(std::string_view strID, std::string_view tag) {
    if (strID.size() > 3 && strID.back() == '}') return ReplaceAll(strID, "{*}", tag);
    return std::string(strID);
}

std::vector<std::string> LocalizationFile::Markers(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char open = text[i];
        if (open != '{' && open != '<') continue;
        const std::size_t close = text.find(open == '{' ? '}' : '>', i + 1);
        if (close == std::string_view::npos) continue;
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        // Only what the text renderer and the formatters read: "{0}", "{*}", "<b>", "</color>",
        // "<color=#ff0000>"; a lone "<" or "{" in a sentence is text.
        const bool marker = !inside.empty() && inside.find_first_of("{<\n ") == std::string_view::npos &&
                            (open == '{' || std::isalpha(static_cast<unsigned char>(inside[0])) ||
                             (inside[0] == '/' && inside.size() > 1));
        if (!marker) continue;
        found.emplace_back(text.substr(i, close - i + 1));
        i = close;
    }
    std::sort(found.begin(), found.end());
    return found;
}
