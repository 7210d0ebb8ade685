#pragma once
// Writing a shared picture. The picture goes to "screen.png" in the save's folder (the file the
// share sheet of a phone would attach) and, as the desktop's share, to a file of its own in the
// user's pictures folder, whose path the game shows.
//
// Pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else ~/Pictures when it exists, else
// "pictures" in the save's folder; the game's pictures go into "Veldaro" inside it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ScreenShotShare {

inline constexpr const char* kDataFileName = "screen.png";

std::filesystem::path PicturesFolder(const std::filesystem::path& dataFolder);
// The XDG_PICTURES_DIR of a user-dirs.dirs text, with $HOME expanded; empty when absent.
std::filesystem::path PicturesDirFromUserDirs(const std::string& text, const std::string& home);

// Writes both files (rgba rows bottom-up, as a frame is read); returns the pictures folder's file,
// or nothing with `error` set. `stamp` names the file ("veldaro-<stamp>.png").
std::optional<std::filesystem::path> Write(int width, int height, const std::vector<std::uint8_t>& rgba,
                                           const std::filesystem::path& dataFolder,
                                           const std::filesystem::path& picturesFolder,
                                           const std::string& stamp, std::string& error);

} // namespace ScreenShotShare
