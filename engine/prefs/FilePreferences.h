#pragma once
// Preference store kept in one file, "prefs.json", in the application's data folder, with the two
// saves before it beside it as "prefs.json.1" (the newer) and "prefs.json.2".
//
// Every file is written crash-safely: the new contents go to "<file>.tmp" in the same folder, are
// synced, renamed over the old file, and the folder is synced, so after a crash or kill each file
// holds either its previous contents or the new ones. A save first moves the previous save into the
// generations, then replaces "prefs.json". A current file that fails its checksum or does not parse
// is reported once and the newest good generation is loaded instead (empty only when none is good);
// the damaged file is left untouched until the next Save(), which first keeps a copy of it as
// "prefs.json.damaged" (or ".damaged.2", ... when that exists): saved data is never dropped silently.
//
// For the kill tests, $VELDARO_TEST_KILL_SAVE="N:POINT" kills the process with SIGKILL at one point of
// its N-th save (from 1): "rotate"/"rotated" around moving ".1" to ".2", then for the generation
// ("gen-") and the current file ("main-"): "open" (nothing written), "half" (half the temporary file
// written), "rename" (before the rename), "renamed" (after it). KillPoints() lists them in order.
#include "engine/prefs/MemoryPreferences.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FilePreferences : public MemoryPreferences {
  public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr int kGenerations = 2;

    // $XDG_DATA_HOME/veldaro, else ~/.local/share/veldaro (the working folder when neither is known).
    static std::filesystem::path DefaultFolder();

    // Loads the store from `folder`/prefs.json (or its newest good generation); a missing file is an
    // empty store.
    explicit FilePreferences(std::filesystem::path folder = DefaultFolder());

    const std::filesystem::path& Path() const { return path_; }
    // "prefs.json.1" for generation 1, ...
    std::filesystem::path GenerationPath(int generation) const;
    // True while the file on disk is a damaged one that has not been replaced yet.
    bool HoldsDamagedFile() const { return damaged_; }
    // The generation the values were loaded from: 0 for the current file (or nothing loaded).
    int LoadedGeneration() const { return loadedGeneration_; }

    static const std::vector<std::string>& KillPoints();

  protected:
    // Returns false (and logs why) when the file could not be written; the old file is then kept.
    bool WriteOut() override;

  private:
    bool KeepDamagedCopy();
    bool KeepGeneration();
    bool WriteFile(const std::filesystem::path& path, const std::string& data, const char* tag);
    void Probe(const std::string& point) const;
    void Report(const std::string& outcome, const std::string& problem) const;

    std::filesystem::path folder_;
    std::filesystem::path path_;
    bool damaged_ = false;
    int loadedGeneration_ = 0;
    // What "prefs.json" holds when it is good: the next save keeps it as generation 1.
    std::optional<std::string> lastGood_;
    int writes_ = 0;
    int killSave_ = 0;
    std::string killPoint_;
};

} // namespace engine
