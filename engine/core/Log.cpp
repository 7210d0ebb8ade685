/*
 * Holds one log state for the whole process. The three level functions funnel into Write, which
 * counts, stores and echoes a message; the query functions read the same state.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::vector<LogEntry> entries;
    std::size_t warnings = 0;
    std::size_t errors = 0;
    bool echo = true;
};
LogState& State() {
    // Built on first use, so logging from another file's static initialiser finds it ready.
    static LogState s;
    return s;
}
constexpr std::size_t kKeep = 1024;

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level == LogLevel::Warning) ++s.warnings;
    if (level == LogLevel::Error) ++s.errors;
    // Dropping the oldest entry leaves the counters alone, so WarningCount() can exceed the
    // warnings still found in Entries().
    if (s.entries.size() >= kKeep) s.entries.erase(s.entries.begin());
    s.entries.push_back({level, std::string(message)});
    if (s.echo) {
        const char* tag = level == LogLevel::Error ? "error" : (level == LogLevel::Warning ? "warning" : "info");
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
    }
}
} // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }
std::size_t Log::WarningCount() { return State().warnings; }
std::size_t Log::ErrorCount() { return State().errors; }
const std::vector<LogEntry>& Log::Entries() { return State().entries; }
bool Log::Contains(std::string_view m) {
    for (const auto& e : State().entries)
        if (e.message.find(m) != std::string::npos) return true;
    return false;
}
void Log::Clear() {
    LogState& s = State();
    s.entries.clear();
    s.warnings = s.errors = 0;
}
void Log::SetEcho(bool echo) { State().echo = echo; }

} // namespace engine
