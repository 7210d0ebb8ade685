#pragma once
// Preference store kept in one file, "prefs.json", in the application's data folder.
//
// Save() is crash-safe: the new contents go to "prefs.json.tmp" in the same folder, are synced, renamed
// over the old file, and the folder is synced, so after a crash or kill the file holds either the
// previous save or the new one. A file that fails its checksum or does not parse is reported once,
// read as empty, and left untouched until the next Save(), which first keeps a copy of it as
// "prefs.json.damaged" (or ".damaged.2", ... when that exists): saved data is never dropped silently.
#include "engine/prefs/MemoryPreferences.h"

#include <filesystem>

namespace engine {

class FilePreferences : public MemoryPreferences {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // $XDG_DATA_HOME/veldaro, else ~/.local/share/veldaro (the working folder when neither is known).
    static std::filesystem::path DefaultFolder();

    // Loads the store from `folder`/prefs.json; a missing file is an empty store.
    explicit FilePreferences(std::filesystem::path folder = DefaultFolder());

    // Returns false (and logs why) when the file could not be written; the old file is then kept.
    bool Save() override;

    const std::filesystem::path& Path() const { return path_; }
    // True while the file on disk is a damaged one that has not been replaced yet.
    bool HoldsDamagedFile() const { return damaged_; }

  private:
    bool KeepDamagedCopy();

    std::filesystem::path folder_;
    std::filesystem::path path_;
    bool damaged_ = false;
};

} // namespace engine
