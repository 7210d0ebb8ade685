#pragma once
// The language files: one "KEY = text" entry per line (the extension is .xml, the content is not).
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using LocalizedStrings = std::unordered_map<std::string, std::string>;

class LocalizationFile {
  public:
    static constexpr std::string_view DefaultPath = "Localization/Localization.xml";

    // "Localization/Localization_" + language + ".xml". Empty for a name that is not a plain word
    // (letters and digits only), so an odd language name can never point outside the folder.
    static std::string PathFor(std::string_view language);

    // The language whose file stands in for a system language that has none of its own: Chinese
    // without a script, and Traditional Chinese, read the Simplified file (closer to the reader
    // than English). Any other name is returned as it is.
    static std::string FileLanguage(std::string_view systemLanguage);

    // Adds the file's entries to `table` and returns how many were added. Per line (split at line
    // feeds): 2 characters or fewer, "//" comments and lines without "=" are skipped ("=text" is
    // the entry of the empty key);
    // every " = " becomes "=", the key ends at the first "=", "\n" in the text becomes a line
    // feed, and a key already in the table keeps its text (first entry wins). Nothing is trimmed:
    // a carriage return before the line feed stays in the text.
    static std::size_t Parse(std::string_view text, LocalizedStrings& table);

    // The key with every "{*}" replaced by `tag`, for keys longer than 3 characters that end with
    // "}"; any other key is returned unchanged.
    static std::string ApplyTag(std::string_view strID, std::string_view tag);

    // What code and markup rely on in a text, sorted: the "{...}" placeholders and the rich-text
    // tags ("<b>", "</color>", "<size=40>"). A translation keeps the same markers as its English text.
    static std::vector<std::string> Markers(std::string_view text);
};
