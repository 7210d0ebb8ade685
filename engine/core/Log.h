#pragma once
// Engine log: info, warnings and errors with fixed message texts. Messages are kept in memory
// (tests and the headless summary read them) and echoed to stderr unless muted.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    static std::size_t WarningCount();
    static std::size_t ErrorCount();
    // The most recent entries (the buffer keeps the last 1024).
    static const std::vector<LogEntry>& Entries();
    static bool Contains(std::string_view message);
    static void Clear();
    // Echo to stderr (on by default; tests and the headless program may mute it).
    static void SetEcho(bool echo);
};

} // namespace engine
