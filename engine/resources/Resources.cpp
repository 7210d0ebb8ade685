#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::filesystem::path& RootRef() {
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("VELDARO_CONTENT_DIR"); env && *env) return std::filesystem::path(env);
        return std::filesystem::path(VELDARO_CONTENT_DIR);
    }();
    return root;
}

bool StaysInside(const std::filesystem::path& rel) {
    if (rel.is_absolute() || rel.has_root_name()) return false;
    for (const auto& part : rel)
        if (part == "..") return false;
    return true;
}
} // namespace

void Resources::SetRoot(const std::filesystem::path& root) { RootRef() = root; }
const std::filesystem::path& Resources::Root() { return RootRef(); }

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path) {
    std::filesystem::path rel(path);
    if (path.empty() || !StaysInside(rel)) return std::nullopt;
    static const char* kExtensions[] = {"", ".txt", ".xml", ".json", ".bytes"};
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
    ss << in.rdbuf();
    return ss.str();
}

} // namespace engine
