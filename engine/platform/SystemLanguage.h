#pragma once
// The device's system language as an English language name ("English", "German", "Russian",
// "ChineseSimplified", ...). Games pick their language files by this name.
#include <string>
#include <string_view>

namespace engine {

// Name used when the platform states no language (unset, "C" or "POSIX" locale): such systems
// show untranslated, English messages.
inline constexpr std::string_view kDefaultSystemLanguage = "English";
// Name for a language the table does not know.
inline constexpr std::string_view kUnknownSystemLanguage = "Unknown";

// The platform's language. On POSIX systems: the first non-empty of LC_ALL, LC_MESSAGES and LANG,
// as the C library resolves the messages locale.
std::string SystemLanguageName();
// Makes SystemLanguageName answer `name` (a player's choice on a desktop, where the device setting
// is the locale); empty goes back to the platform's language.
void SetSystemLanguageOverride(std::string name);

// Maps a POSIX or BCP 47 locale name ("de_DE.UTF-8", "pt-BR", "sr_RS@latin", "zh_TW") to the
// language name. Empty, "C" and "POSIX" give the default.
std::string LanguageNameFromLocale(std::string_view locale);

} // namespace engine
