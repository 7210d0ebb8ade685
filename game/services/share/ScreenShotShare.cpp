/*
 * Chooses the folder for shared pictures and writes a finished picture to disk as PNG.
 * PicturesFolder tries its sources in turn and hands the text of the user-dirs file to
 * PicturesDirFromUserDirs, whose empty path means that the next source is tried. Write then stores
 * the picture in up to two places and explains a failure in `error`, so a caller reads that text
 * only when no path comes back.
 */
#include "game/services/share/ScreenShotShare.h"

#include "engine/render/Screenshot.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ScreenShotShare {

namespace fs = std::filesystem;

namespace {
// A variable that is set but empty counts as unset.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}
} // namespace

fs::path PicturesDirFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        const auto at = line.find(key);
        // The key must be the first thing on the line after blanks, so a line commented out with #
        // is skipped.
        if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
        std::string value = line.substr(at + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return {};
            // With home "/home/u", "$HOME/Pictures" becomes "/home/u/Pictures"; 5 is the length of
            // "$HOME".
            value = home + value.substr(5);
        }
        // Only an absolute folder: a relative one would land wherever the game was started.
        if (!fs::path(value).is_absolute()) return {};
        return value;
    }
    return {};
}

fs::path PicturesFolder(const fs::path& dataFolder) {
    if (const char* p = Env("XDG_PICTURES_DIR"); p && fs::path(p).is_absolute())
        return fs::path(p) / "Veldaro";
    const char* home = Env("HOME");
    fs::path config;
    if (const char* xdg = Env("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
        config = fs::path(xdg) / "user-dirs.dirs";
    else if (home)
        config = fs::path(home) / ".config" / "user-dirs.dirs";
    if (!config.empty()) {
        std::ifstream in(config);
        std::stringstream text;
        text << in.rdbuf();
        if (fs::path dir = PicturesDirFromUserDirs(text.str(), home ? home : ""); !dir.empty())
            return dir / "Veldaro";
    }
    std::error_code ec;
    // With `ec` passed, a folder that cannot be examined gives false instead of an exception.
    if (home && fs::is_directory(fs::path(home) / "Pictures", ec))
        return fs::path(home) / "Pictures" / "Veldaro";
    return dataFolder / "pictures";
}

std::optional<fs::path> Write(int width, int height, const std::vector<std::uint8_t>& rgba,
                              const fs::path& dataFolder, const fs::path& picturesFolder,
                              const std::string& stamp, std::string& error) {
    std::error_code ec;
    if (!dataFolder.empty()) {
        fs::create_directories(dataFolder, ec);
        if (!engine::WritePng((dataFolder / kDataFileName).string(), width, height, rgba)) {
            error = "the picture could not be written to the save's folder";
            return std::nullopt;
        }
    }
    // Success clears `ec`, so the test below sees this folder's result and not one left over from
    // the data folder.
    fs::create_directories(picturesFolder, ec);
    const fs::path file = picturesFolder / ("veldaro-" + stamp + ".png");
    if (ec || !engine::WritePng(file.string(), width, height, rgba)) {
        error = "the picture could not be written to " + picturesFolder.string();
        return std::nullopt;
    }
    return file;
}

} // namespace ScreenShotShare
