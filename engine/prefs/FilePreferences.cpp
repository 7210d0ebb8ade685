#include "engine/prefs/FilePreferences.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFileFormat.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Replaces `path` with `data` so that a crash leaves either the old or the new contents.
bool WriteAtomically(const fs::path& path, const std::string& data) {
    const fs::path tmp = path.string() + ".tmp";
    auto fail = [&](const char* what) {
        std::string reason = std::strerror(errno);
        ::unlink(tmp.c_str());
        Log::Error("Preferences: could not save " + Quoted(path) + " (" + what + ": " + reason +
                   "); the previous file is kept");
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    if (!WriteAll(fd, data) || ::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail("write");
    }
    if (::close(fd) != 0) return fail("close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    // Make the rename itself durable.
    int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}
} // namespace

fs::path FilePreferences::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "veldaro";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/veldaro";
    return fs::path("veldaro");
}

FilePreferences::FilePreferences(fs::path folder) : folder_(std::move(folder)), path_(folder_ / kFileName) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        if (ec) {
            damaged_ = true;
            Log::Error("Preferences: cannot check " + Quoted(path_) + " (" + ec.message() +
                       "); starting with empty preferences");
        }
        return;
    }
    std::string reason;
    if (auto text = ReadFile(path_)) {
        PrefsDecodeResult r = DecodePrefsFile(*text);
        if (r.values) {
            values_ = std::move(*r.values);
            Changed();
            return;
        }
        reason = r.error;
    } else {
        reason = "cannot be read";
    }
    damaged_ = true;
    Log::Error("Preferences: " + Quoted(path_) + " is damaged (" + reason +
               "); starting with empty preferences. The file is left as it is, and a copy is kept as " +
               Quoted(path_.string() + ".damaged") + " before the next save replaces it");
}

bool FilePreferences::KeepDamagedCopy() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return !ec;
    auto bytes = ReadFile(path_);
    if (!bytes) {
        Log::Error("Preferences: cannot read the damaged " + Quoted(path_) + " to keep a copy; not saving");
        return false;
    }
    fs::path copy = path_.string() + ".damaged";
    for (int n = 2; fs::exists(copy, ec) && n < 1000; ++n)
        copy = path_.string() + ".damaged." + std::to_string(n);
    if (!WriteAtomically(copy, *bytes)) return false;
    Log::Warning("Preferences: the damaged file was kept as " + Quoted(copy));
    return true;
}

bool FilePreferences::Save() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Log::Error("Preferences: cannot create " + Quoted(folder_) + " (" + ec.message() + ")");
        return false;
    }
    if (damaged_) {
        if (!KeepDamagedCopy()) return false;
        damaged_ = false;
    }
    return WriteAtomically(path_, EncodePrefsFile(values_));
}

} // namespace engine
