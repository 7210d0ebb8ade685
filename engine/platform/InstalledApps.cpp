/*
 * Decides whether a package id has a launchable desktop entry. The folder list is fixed at
 * construction; each check validates the id, walks its possible paths in folder order and parses
 * the first one that exists. Only the paths are remembered, not the answer, so an application
 * installed or removed between two checks is noticed. Remembering them changes the object without
 * a lock, so threads must not share one instance unguarded.
 */
#include "engine/platform/InstalledApps.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace engine {

namespace {
constexpr std::size_t kMaxIdLength = 255;
// At most 65536 bytes of an entry are read, which bounds the memory of a check; keys beyond that
// point do not count.
constexpr std::streamsize kMaxEntryBytes = 64 * 1024;

bool PartChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Returns a view into the caller's text. '\r' is stripped at the end so that lines with Windows
// endings compare equal too.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

void AddFolder(std::vector<std::filesystem::path>& out, std::string_view dataDir) {
    // The empty test has to come first, because front() on an empty view is undefined. It also
    // drops the empty item in a list such as "/a::/b".
    if (dataDir.empty() || dataDir.front() != '/') return; // relative: ignored
    out.push_back(std::filesystem::path(dataDir) / "applications");
}
} // namespace

bool InstalledApps::IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    int parts = 0;
    std::size_t start = 0;
    // With `<=` a trailing dot still yields its empty last part: for "com.maker." (10 characters)
    // start reaches 10, the part is empty and the id is refused. "com.maker" leaves start at 10
    // with size 9, and the loop ends with two parts.
    while (start <= id.size()) {
        std::size_t end = id.find('.', start);
        if (end == std::string_view::npos) end = id.size();
        const std::string_view part = id.substr(start, end - start);
        if (part.empty() || part.front() == '-') return false;
        for (char c : part)
            if (!PartChar(c)) return false;
        ++parts;
        start = end + 1;
    }
    return parts >= 2;
}

InstalledApps InstalledApps::FromEnvironment() {
    std::vector<std::filesystem::path> folders;
    const char* home = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is treated as unset, so the HOME default applies. Without HOME
    // there is no user folder at all.
    if (home && *home == '/') {
        AddFolder(folders, home);
    } else if (const char* user = std::getenv("HOME"); user && *user) {
        AddFolder(folders, std::string(user) + "/.local/share");
    }
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // A variable that is set but empty also gets the defaults.
    const std::string_view list = dirs && *dirs ? std::string_view(dirs) : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string_view::npos) end = list.size();
        AddFolder(folders, list.substr(start, end - start));
        start = end + 1;
    }
    return InstalledApps(folders);
}

InstalledApps::InstalledApps(const std::vector<std::filesystem::path>& applicationFolders) {
    for (const auto& f : applicationFolders) {
        if (!f.is_absolute()) continue;
        // Resolves "." and ".." by text alone, without touching the disk. The slash added below
        // lets Candidates append the file name directly.
        std::string s = f.lexically_normal().string();
        if (s.empty() || s.back() != '/') s += '/';
        folders_.push_back(std::move(s));
    }
}

// The reference points into candidates_, and a call with a new id may move its elements, so use
// the result before calling again.
const std::vector<std::string>& InstalledApps::Candidates(const std::string& packageId) {
    for (const auto& [id, paths] : candidates_)
        if (id == packageId) return paths;
    std::vector<std::string> paths;
    for (const std::string& f : folders_)
        paths.push_back(f + packageId + ".desktop");
    candidates_.emplace_back(packageId, std::move(paths));
    return candidates_.back().second;
}

bool InstalledApps::IsInstalled(const std::string& packageId) {
    if (!IsPackageId(packageId)) return false;
    // The first entry of an id is the one the desktop uses; later folders are shadowed by it.
    for (const std::string& path : Candidates(packageId)) {
        struct stat st {};
        // Only a failed stat moves on to the next folder; from here on the first file found
        // settles the answer, even when it is unusable.
        if (::stat(path.c_str(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode)) return false;
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::string text(static_cast<std::size_t>(kMaxEntryBytes), '\0');
        in.read(text.data(), kMaxEntryBytes);
        // Cuts the buffer to the bytes really read, so the parser never sees the zero padding.
        text.resize(static_cast<std::size_t>(in.gcount()));
        return LaunchableEntry(text);
    }
    return false;
}

bool InstalledApps::LaunchableEntry(std::string_view text) {
    bool inEntry = false, application = false, hidden = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Every group header switches this, so keys of other groups, such as desktop actions,
            // are skipped.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value = Trim(line.substr(eq + 1));
        // A repeated key overrides the earlier one. Keys and values are matched with regard to
        // case.
        if (key == "Type") application = value == "Application";
        if (key == "Hidden") hidden = value == "true";
    }
    return application && !hidden;
}

} // namespace engine
