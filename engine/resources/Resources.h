#pragma once
// Resource store: content files addressed by path relative to the content folder, without
// extension ("TileSetManifest", "Localization/Localization_German"). A path may also carry its
// extension ("Localization/Localization.xml").
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Resources {
  public:
    // Folder that resource paths are relative to: $VELDARO_CONTENT_DIR, else the first that exists
    // of "content" beside the program, "../share/veldaro/content" from it (an installed program),
    // and "veldaro/content" in $XDG_DATA_HOME and each of $XDG_DATA_DIRS.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // Resolves a path to an existing file: as given, then with .txt, .xml, .json, .bytes.
    // Paths that try to leave the content folder (absolute, or with "..") never resolve.
    static std::optional<std::filesystem::path> Resolve(const std::string& path);
    // Whole text of a resource, or nothing if it does not exist.
    static std::optional<std::string> LoadText(const std::string& path);
};

} // namespace engine
