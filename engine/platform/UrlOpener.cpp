#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace engine {

namespace {
struct State {
    bool desktop = false;
    std::vector<std::string> opened;
#ifndef __EMSCRIPTEN__
    std::vector<pid_t> children; // openers not yet reaped
#endif
};
State& S() {
    static State s;
    return s;
}

constexpr std::size_t kMaxLength = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // Printable ASCII only: a space or a control character could split or bend the address; other
    // characters belong percent-encoded.
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    // A host must follow: not empty, not starting the path, query or fragment.
    const std::string_view after = url.substr(rest);
    const std::size_t hostEnd = after.find_first_of("/?#");
    const std::string_view authority = after.substr(0, hostEnd);
    const std::size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

void UrlOpener::UseDesktop(bool on) {
    S().desktop = on;
}

bool UrlOpener::UsesDesktop() {
    return S().desktop;
}

const std::vector<std::string>& UrlOpener::Opened() {
    return S().opened;
}

void UrlOpener::ClearOpened() {
    S().opened.clear();
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("UrlOpener: refused to open '" + url.substr(0, 200) + "': not an http or https address");
        return false;
    }
    S().opened.push_back(url);
    if (!S().desktop) {
        Log::Info("UrlOpener: " + url + " (recorded, not opened)");
        return true;
    }
    return Launch(url);
}

#ifdef __EMSCRIPTEN__
bool UrlOpener::Launch(const std::string& url) {
    // The address goes over as a string argument; nothing of it is evaluated as script.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}
#else
bool UrlOpener::Launch(const std::string& url) {
    auto& children = S().children;
    // Openers that have finished are reaped here, so none lingers as a zombie for long.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        Log::Warning("UrlOpener: could not start xdg-open for " + url + ": " + std::strerror(err));
        return false;
    }
    children.push_back(pid);
    Log::Info("UrlOpener: opened " + url);
    return true;
}
#endif

} // namespace engine
