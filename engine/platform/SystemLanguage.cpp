/*
 * Turns locale settings into an English language name. SystemLanguageName prefers the override,
 * then the environment, whose value goes through LanguageNameFromLocale: it cuts the locale into
 * language and region and looks the language up in a sorted table, with Chinese handled apart. The
 * override is shared state without a lock, so it must not be set while another thread asks.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// Several codes may share one name: nb, nn and no all give "Norwegian".
struct LanguageCode {
    std::string_view code; // ISO 639-1, plus the legacy codes in, iw and sh
    std::string_view name;
};

// Sorted by code for the binary search below.
constexpr std::array kLanguages{
    LanguageCode{"af", "Afrikaans"},     LanguageCode{"ar", "Arabic"},
    LanguageCode{"be", "Belarusian"},    LanguageCode{"bg", "Bulgarian"},
    LanguageCode{"bs", "SerboCroatian"}, LanguageCode{"ca", "Catalan"},
    LanguageCode{"cs", "Czech"},         LanguageCode{"da", "Danish"},
    LanguageCode{"de", "German"},        LanguageCode{"el", "Greek"},
    LanguageCode{"en", "English"},       LanguageCode{"es", "Spanish"},
    LanguageCode{"et", "Estonian"},      LanguageCode{"eu", "Basque"},
    LanguageCode{"fi", "Finnish"},       LanguageCode{"fo", "Faroese"},
    LanguageCode{"fr", "French"},        LanguageCode{"he", "Hebrew"},
    LanguageCode{"hr", "SerboCroatian"}, LanguageCode{"hu", "Hungarian"},
    LanguageCode{"id", "Indonesian"},    LanguageCode{"in", "Indonesian"},
    LanguageCode{"is", "Icelandic"},     LanguageCode{"it", "Italian"},
    LanguageCode{"iw", "Hebrew"},        LanguageCode{"ja", "Japanese"},
    LanguageCode{"ko", "Korean"},        LanguageCode{"lt", "Lithuanian"},
    LanguageCode{"lv", "Latvian"},       LanguageCode{"nb", "Norwegian"},
    LanguageCode{"nl", "Dutch"},         LanguageCode{"nn", "Norwegian"},
    LanguageCode{"no", "Norwegian"},     LanguageCode{"pl", "Polish"},
    LanguageCode{"pt", "Portuguese"},    LanguageCode{"ro", "Romanian"},
    LanguageCode{"ru", "Russian"},       LanguageCode{"sh", "SerboCroatian"},
    LanguageCode{"sk", "Slovak"},        LanguageCode{"sl", "Slovenian"},
    LanguageCode{"sr", "SerboCroatian"}, LanguageCode{"sv", "Swedish"},
    LanguageCode{"th", "Thai"},          LanguageCode{"tr", "Turkish"},
    LanguageCode{"uk", "Ukrainian"},     LanguageCode{"vi", "Vietnamese"},
    LanguageCode{"zh", "Chinese"},
};
// Checked at compile time, because a binary search over an unsorted table would silently miss
// codes.
static_assert(std::is_sorted(kLanguages.begin(), kLanguages.end(),
                             [](const LanguageCode& a, const LanguageCode& b) { return a.code < b.code; }));

// The lambda takes unsigned char because std::tolower is undefined for negative values.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Chinese is the one language whose name depends on the script, given either as a script subtag
// (zh-Hans, zh_Hant_TW) or implied by the region.
std::string ChineseName(std::string_view rest) {
    std::string r = Lower(rest);
    // Compares whole subtags, so "tw" is not found inside a longer one. "Hant_TW" is tested as
    // "hant", then "tw".
    auto has = [&](std::string_view part) {
        for (std::size_t pos = 0; pos < r.size();) {
            std::size_t end = r.find_first_of("_-", pos);
            if (end == std::string::npos) end = r.size();
            if (std::string_view(r).substr(pos, end - pos) == part) return true;
            pos = end + 1;
        }
        return false;
    };
    if (has("hant") || has("tw") || has("hk") || has("mo")) return "ChineseTraditional";
    if (has("hans") || has("cn") || has("sg")) return "ChineseSimplified";
    // Neither a known script nor a known region, as in a bare "zh".
    return "Chinese";
}

} // namespace

// For example "de_DE.UTF-8" is cut to "de_DE", which splits into code "de" and rest "DE" and gives
// "German". A locale with nothing before the codeset, such as ".UTF-8", gets the default.
std::string LanguageNameFromLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier": only the language and region matter.
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return std::string(kDefaultSystemLanguage);

    std::size_t sep = base.find_first_of("_-");
    std::string code = Lower(base.substr(0, sep));
    // Without a separator, sep + 1 would wrap to 0 and make the rest the whole base, hence the
    // test.
    std::string_view rest = sep == std::string_view::npos ? std::string_view() : base.substr(sep + 1);
    if (code == "zh") return ChineseName(rest);

    auto it = std::lower_bound(kLanguages.begin(), kLanguages.end(), code,
                               [](const LanguageCode& e, const std::string& c) { return e.code < c; });
    // The search stops at the first code not less than the one wanted, so equality must be
    // checked: "ga" stops at "he" and is unknown, while "zu" runs past the end.
    if (it != kLanguages.end() && it->code == code) return std::string(it->name);
    return std::string(kUnknownSystemLanguage);
}

namespace {
// The player's choice on the command line; empty: ask the platform.
std::string& Override() {
    static std::string name;
    return name;
}
} // namespace

// The name is not checked against the table; SystemLanguageName returns it as given.
void SetSystemLanguageOverride(std::string name) {
    Override() = std::move(name);
}

std::string SystemLanguageName() {
    if (!Override().empty()) return Override();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first non-empty variable decides even when it names no language: LC_ALL=C gives
        // English although LANG says de_DE.
        if (value && *value) return LanguageNameFromLocale(value);
    }
    return std::string(kDefaultSystemLanguage);
}

} // namespace engine
