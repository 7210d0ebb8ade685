// --language NAME: plays in the language of "Localization/Localization_NAME.xml" instead of the
// system's (English is the default file). A name without a file stops the program with the list of
// the languages there are, rather than showing English under another name.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AppHooks.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/resources/Resources.h"
#include "game/localization/LocalizationFile.h"

namespace {

std::vector<std::string> AvailableLanguages() {
    std::vector<std::string> names{std::string(engine::kDefaultSystemLanguage)};
    std::error_code ec;
    const std::filesystem::path dir = engine::Resources::Root() / "Localization";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        constexpr std::string_view prefix = "Localization_", suffix = ".xml";
        if (file.size() > prefix.size() + suffix.size() && file.starts_with(prefix) && file.ends_with(suffix))
            names.push_back(file.substr(prefix.size(), file.size() - prefix.size() - suffix.size()));
    }
    std::sort(names.begin() + 1, names.end());
    return names;
}

[[maybe_unused]] const bool registered = [] {
    engine::AppHooks::AddFlag({"language", true, "play in this language (e.g. German), not the system's"});
    engine::AppHooks::AddSetup([](engine::Engine&, const engine::AppOptions& o) {
        if (!o.Has("language")) return;
        const std::string& name = o.extra.at("language");
        const std::vector<std::string> known = AvailableLanguages();
        // Only names that are files of the folder: the name becomes part of a path.
        if (LocalizationFile::PathFor(name).empty() ||
            std::find(known.begin(), known.end(), name) == known.end()) {
            std::string list;
            for (const std::string& k : known)
                list += (list.empty() ? "" : ", ") + k;
            engine::AppHooks::Stop(2,
                                   "--language " + name + " has no language file (there are: " + list + ")");
            return;
        }
        engine::SetSystemLanguageOverride(name);
    });
    return true;
}();

} // namespace
