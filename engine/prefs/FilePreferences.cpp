/*
 * Keeps preferences in one file with numbered earlier saves beside it, so that a crash or a
 * damaged file costs as little as possible. The constructor loads the first of them that decodes
 * and remembers its exact text in lastGood_. WriteOut encodes the values, puts a damaged file
 * aside, moves the earlier saves along and replaces the main file, with each write going through
 * WriteFile. damaged_ links the two halves: loading sets it, and saving clears it only once a copy
 * is kept. Probe marks the steps at which a test can kill the process.
 */
#include "engine/prefs/FilePreferences.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFileFormat.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebLoop.h"
#endif

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

// write() may take only part of the data or be interrupted by a signal, so it is repeated until
// all is written. When write() fails, errno is left for the caller's message.
bool WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Best effort: the new file is already in place, so a folder that cannot be opened or synced does
// not fail the save.
void SyncFolder(const fs::path& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// An empty file gives an empty string, not nullopt, so it goes on to DecodePrefsFile like other
// contents.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}
} // namespace

// Listed in the order a save reaches them. The names after "rotated" are put together in WriteFile
// from its tag and a suffix, so a change there must be made here too. The "gen" and "rotate"
// points are reached only when there is a last good save to keep.
const std::vector<std::string>& FilePreferences::KillPoints() {
    static const std::vector<std::string> points = {"rotate",      "rotated",     "gen-open",  "gen-half",
                                                    "gen-rename",  "gen-renamed", "main-open", "main-half",
                                                    "main-rename", "main-renamed"};
    return points;
}

// An empty variable counts as unset, and a relative XDG_DATA_HOME is ignored. With neither
// variable usable, the folder is relative to the working directory.
fs::path FilePreferences::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "veldaro";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/veldaro";
    return fs::path("veldaro");
}

// A higher number is an older save.
fs::path FilePreferences::GenerationPath(int generation) const {
    return path_.string() + "." + std::to_string(generation);
}

// path_ is built from folder_, so folder_ must stay declared before it in the class.
FilePreferences::FilePreferences(fs::path folder) : folder_(std::move(folder)), path_(folder_ / kFileName) {
    // The form is "number:point": "2:main-half" kills the process halfway through writing the main
    // file in the second save. A value without a colon is ignored.
    if (const char* kill = std::getenv("VELDARO_TEST_KILL_SAVE"); kill && *kill) {
        std::string k = kill;
        if (std::size_t colon = k.find(':'); colon != std::string::npos) {
            killSave_ = std::atoi(k.substr(0, colon).c_str());
            killPoint_ = k.substr(colon + 1);
        }
    }
    // The current file first, then the generations, newest first. One message says what happened.
    std::string problem;
    for (int g = 0; g <= kGenerations; ++g) {
        const fs::path file = g == 0 ? path_ : GenerationPath(g);
        // With an error code, a file that cannot be checked is told apart from one that is
        // missing, and nothing is thrown.
        std::error_code ec;
        const bool exists = fs::exists(file, ec);
        std::string reason;
        if (ec) {
            reason = "cannot be checked: " + ec.message();
        } else if (!exists) {
            // Missing generations are normal and skipped. If no file exists at all, as on a first
            // start, damaged_ stays false and nothing is logged.
            if (g == 0) problem = Quoted(path_) + " is missing";
            continue;
        } else if (auto text = ReadFile(file)) {
            PrefsDecodeResult r = DecodePrefsFile(*text);
            if (r.values) {
                values_ = std::move(*r.values);
                Changed();
                MarkSaved();
                loadedGeneration_ = g;
                // The raw text is kept, not the values: WriteOut compares it with the new
                // encoding, and KeepGeneration writes it out as generation 1.
                lastGood_ = std::move(*text);
                if (g > 0) Report("loaded the previous save " + Quoted(file), problem);
                return;
            }
            reason = r.error;
        } else {
            reason = "cannot be read";
        }
        // Only the main file sets damaged_, since it is the one the next save would overwrite.
        // Being unreadable or impossible to check counts as damage too.
        if (g == 0) {
            damaged_ = true;
            problem = Quoted(path_) + " is damaged (" + reason + ")";
        } else {
            Log::Warning("Preferences: the earlier save " + Quoted(file) + " is damaged too (" + reason +
                         ")");
        }
    }
    if (damaged_) Report("no good save was found; starting with empty preferences", problem);
}

// A missing main file is a warning. A damaged one is an error, with the promise of a copy that
// KeepDamagedCopy carries out.
void FilePreferences::Report(const std::string& outcome, const std::string& problem) const {
    if (!damaged_) {
        Log::Warning("Preferences: " + problem + "; " + outcome);
        return;
    }
    Log::Error("Preferences: " + problem + "; " + outcome +
               ". The damaged file is left as it is, and a copy is kept as " +
               Quoted(path_.string() + ".damaged") + " before the next save replaces it");
}

// SIGKILL cannot be caught, so no destructor or exit handler tidies up, much as in a real crash.
void FilePreferences::Probe(const std::string& point) const {
    if (killSave_ == writes_ && point == killPoint_) ::raise(SIGKILL);
}

// Replaces `path` with `data` so that a crash leaves either the old or the new contents.
bool FilePreferences::WriteFile(const fs::path& path, const std::string& data, const char* tag) {
    const std::string t = tag;
    // The temporary file is in the same folder, because rename() replaces a file in one step only
    // within a file system.
    const fs::path tmp = path.string() + ".tmp";
    auto fail = [&](const char* what) {
        // The reason is read first, since unlink may change errno.
        std::string reason = std::strerror(errno);
        ::unlink(tmp.c_str());
        Log::Error("Preferences: could not save " + Quoted(path) + " (" + what + ": " + reason +
                   "); the previous file is kept");
        return false;
    };
    Probe(t + "-open");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    // Written in two halves so that the "-half" probe can leave a partly written temporary file.
    const std::size_t half = data.size() / 2;
    bool ok = WriteAll(fd, data.data(), half);
    if (ok) Probe(t + "-half");
    // The data must reach the disk before the rename. Otherwise a power loss could leave the final
    // name on incomplete contents.
    if (!ok || !WriteAll(fd, data.data() + half, data.size() - half) || ::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail("write");
    }
    if (::close(fd) != 0) return fail("close");
    Probe(t + "-rename");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    Probe(t + "-renamed");
    SyncFolder(path.parent_path()); // makes the rename itself durable
    return true;
}

// False stops the save, so the damaged file is not overwritten without a copy. A file that has
// since gone leaves nothing to keep and counts as success.
bool FilePreferences::KeepDamagedCopy() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return !ec;
    auto bytes = ReadFile(path_);
    if (!bytes) {
        Log::Error("Preferences: cannot read the damaged " + Quoted(path_) + " to keep a copy; not saving");
        return false;
    }
    fs::path copy = path_.string() + ".damaged";
    // Earlier copies are passed over: ".damaged" is tried first, then ".damaged.2", ".damaged.3"
    // and so on.
    for (int n = 2; fs::exists(copy, ec) && n < 1000; ++n)
        copy = path_.string() + ".damaged." + std::to_string(n);
    if (!WriteFile(copy, *bytes, "damaged")) return false;
    Log::Warning("Preferences: the damaged file was kept as " + Quoted(copy));
    return true;
}

// Moves generation 1 to 2 and writes the last good current contents as generation 1.
bool FilePreferences::KeepGeneration() {
    // Nothing has been loaded or saved yet, so there is no earlier save to keep.
    if (!lastGood_) return true;
    std::error_code ec;
    Probe("rotate");
    // Runs from the oldest down, so each file moves into a place already freed. With three
    // generations it would be 2 to 3, then 1 to 2; upwards, generation 1 would be carried over all
    // the others.
    for (int g = kGenerations - 1; g >= 1; --g)
        if (fs::exists(GenerationPath(g), ec)) fs::rename(GenerationPath(g), GenerationPath(g + 1), ec);
    Probe("rotated");
    return WriteFile(GenerationPath(1), *lastGood_, "gen");
}

bool FilePreferences::WriteOut() {
    std::string data = EncodePrefsFile(values_);
    // Nothing changed since the file was read or written: the file already is this save.
    if (!damaged_ && lastGood_ && *lastGood_ == data) return true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Log::Error("Preferences: cannot create " + Quoted(folder_) + " (" + ec.message() + ")");
        return false;
    }
    // Counted after the early returns, so the number in the kill setting means saves that really
    // write.
    ++writes_;
    if (damaged_) {
        // damaged_ stays set if the copy fails, so the next save tries again before touching the
        // file.
        if (!KeepDamagedCopy()) return false;
        damaged_ = false;
    }
    // A generation that cannot be written does not stop the save itself.
    KeepGeneration();
    if (!WriteFile(path_, data, "main")) return false;
    // Updated only once the main file is replaced. After a failed save the old text stays, so the
    // next call does not take the file for up to date.
    lastGood_ = std::move(data);
#ifdef __EMSCRIPTEN__
    // In the browser the folder lives in memory until it is copied to the page's storage.
    web::PersistStorage();
#endif
    return true;
}

} // namespace engine
