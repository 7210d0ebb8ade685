/*
 * Prints the player's settings as JSON, after changing one of them if asked, without an engine or
 * a scene. The file store is installed first, because the settings are read and committed through
 * it. A change goes through check, commit and print in that order, and a failure returns before
 * anything is printed to the output stream.
 */
#include "app/veldaro/SettingsCommand.h"

#include <filesystem>
#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/core/GameState.h"
#include "game/settings/Settings.h"

namespace veldaro {

namespace {
const bool kSettingsFlag =
    engine::AppHooks::AddFlag({"settings", false, "print the player's settings as JSON and exit"});
const bool kSetFlag = engine::AppHooks::AddFlag(
    {"set", true, "change one setting, NAME=VALUE (veldaro --settings lists them), and exit"});
} // namespace

bool WantsSettingsCommand(const engine::AppOptions& options) {
    return options.Has("settings") || options.Has("set");
}

int RunSettingsCommand(const engine::AppOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dir = options.dataDir.empty() ? engine::FilePreferences::DefaultFolder()
                                                              : std::filesystem::path(options.dataDir);
    auto store = std::make_unique<engine::FilePreferences>(dir);
    // Kept for the path in the error message, since Install takes over the store.
    auto* file = store.get();
    engine::Preferences::Install(std::move(store));
    ResetGameState();
    if (options.Has("set")) {
        const std::string& arg = options.extra.at("set");
        const auto eq = arg.find('=');
        // The text is split at the first '=': "a=b=c" gives the name "a" and the value "b=c". An
        // empty name is refused here; an empty value goes on to SetFromText.
        if (eq == std::string::npos || eq == 0) {
            err << "veldaro: --set needs NAME=VALUE, for example --set musicVolume=60\n";
            return 2;
        }
        // Checked before anything is written: a refused value leaves the save as it was.
        if (std::string why = Settings::SetFromText(arg.substr(0, eq), arg.substr(eq + 1)); !why.empty()) {
            err << "veldaro: " << why << "\n";
            return 2;
        }
        if (!Settings::Commit()) {
            err << "veldaro: the settings could not be saved in " << file->Path().string() << "\n";
            return 1;
        }
    }
    out << Settings::ToJson().dump() << std::endl;
    return 0;
}

} // namespace veldaro
