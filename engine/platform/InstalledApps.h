#pragma once
// Whether an application is installed, as the desktop knows it. A phone asks its package manager
// for the package's launch intent; a Linux desktop lists its launchable applications as desktop
// entries, so an application counts as installed when "<package id>.desktop" is in one of the
// applications folders the desktop reads: $XDG_DATA_HOME/applications (default
// ~/.local/share/applications), then <dir>/applications for each dir of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share). Relative folders in those variables are ignored, as desktops do.
// The entry must be a regular, readable file whose [Desktop Entry] group says Type=Application
// and is not Hidden=true (a hidden entry is one the user removed). Any failure counts as not
// installed.
//
// Package ids are reverse-DNS names ("com.maker.game"): two or more dot-separated parts of
// letters, digits, '_' and '-', a part not starting with '-', at most 255 characters. Anything
// else is refused before any file is looked at, so an id can only ever name a file directly inside
// those folders.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class InstalledApps {
  public:
    static bool IsPackageId(std::string_view id);
    // The folders from the environment, in the desktop's order.
    static InstalledApps FromEnvironment();
    explicit InstalledApps(const std::vector<std::filesystem::path>& applicationFolders);

    bool IsInstalled(const std::string& packageId);
    const std::vector<std::string>& folders() const { return folders_; }
    // A desktop entry's text passes as an installed application's.
    static bool LaunchableEntry(std::string_view text);

  private:
    const std::vector<std::string>& Candidates(const std::string& packageId);
    std::vector<std::string> folders_; // absolute, each ending in '/'
    // The entry paths of each id asked about, made once: a repeated check allocates nothing.
    std::vector<std::pair<std::string, std::vector<std::string>>> candidates_;
};

} // namespace engine
