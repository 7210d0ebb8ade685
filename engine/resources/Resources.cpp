/*
 * Finds the content folder and turns resource names into files below it. The search runs once,
 * when the root is first needed, and its result stays in a function-local static that SetRoot
 * overwrites. LoadText goes through Resolve, which refuses names that lead out of the folder, so a
 * bad name, a missing file and a failed open all come back as nullopt.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {
namespace fs = std::filesystem;

// The folder the running program lives in (empty when it cannot be told).
fs::path ProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path FindContent() {
    // An override is taken as it stands, even if no such folder exists.
    if (const char* env = std::getenv("VELDARO_CONTENT_DIR"); env && *env) return fs::path(env);
    std::vector<fs::path> candidates;
    if (fs::path here = ProgramFolder(); !here.empty()) {
        candidates.push_back(here / "content");                             // a build or a copied folder
        candidates.push_back(here.parent_path() / "share/veldaro/content"); // installed under a prefix
    }
    const char* home = std::getenv("XDG_DATA_HOME");
    const char* user = std::getenv("HOME");
    if (home && *home)
        candidates.push_back(fs::path(home) / "veldaro/content");
    else if (user && *user)
        candidates.push_back(fs::path(user) / ".local/share/veldaro/content");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    // Splits at colons and skips empty entries: "/a::/b" gives "/a" at 0..2, nothing at 3..3 and
    // "/b" at 4..6, then start is 7 and the loop ends.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) candidates.push_back(fs::path(list.substr(start, end - start)) / "veldaro/content");
        start = end + 1;
    }
    for (const fs::path& c : candidates) {
        std::error_code ec;
        if (fs::is_directory(c, ec)) return c;
    }
    return candidates.empty() ? fs::path("content") : candidates.front();
}

std::filesystem::path& RootRef() {
    static std::filesystem::path root = FindContent();
    return root;
}

bool StaysInside(const std::filesystem::path& rel) {
    // Joining a path with an absolute one drops the left side, so the root would be lost.
    if (rel.is_absolute() || rel.has_root_name()) return false;
    for (const auto& part : rel)
        if (part == "..") return false;
    return true;
}
} // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    RootRef() = root;
}
const std::filesystem::path& Resources::Root() {
    return RootRef();
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path) {
    std::filesystem::path rel(path);
    if (path.empty() || !StaysInside(rel)) return std::nullopt;
    static const char* kExtensions[] = {"", ".txt", ".xml", ".json", ".bytes"};
    // The extension is appended, not swapped, so "a.b" tries "a.b" first and then "a.b.txt".
    for (const char* ext : kExtensions) {
        std::filesystem::path p = Root() / (path + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto p = Resolve(path);
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file inserts nothing and sets failbit on ss, but str() still returns an empty
    // string, not nullopt.
    ss << in.rdbuf();
    return ss.str();
}

} // namespace engine
