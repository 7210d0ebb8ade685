#pragma once
// Headless runs played by the bot (--bot --runs N), recorded (--record FILE) or replayed from a
// recording (--replay FILE). Prints one JSON line per run and one for the total.
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/core/AppHooks.h"

class RunnerBot;

namespace veldaro {

// The bot for --autorun --bot in the game scene, with --skill, --keyboard and --bot-resurrect; null
// without --bot. `runs` is --runs (0: no limit) and `maxRunSeconds` --max-run-seconds (default 300).
// `ok` is false (and the message written) when one of those values is not a number in range.
struct AutorunBot {
    bool ok = true;
    std::unique_ptr<RunnerBot> bot;
    int runs = 0;
    float maxRunSeconds = 300;
    bool takeVideos = false; // --bot-free-videos: the menu bot takes the free-souls video
};
AutorunBot MakeAutorunBot(const engine::AppOptions& options, std::ostream& err);

// True when `path` can be written (checked by opening it without changing it); says why not on `err`.
bool CanWrite(const std::string& path, std::ostream& err);

// True when the options ask for bot or replay runs.
bool WantsBotMode(const engine::AppOptions& options);
// Returns the exit code: 0, 1 on a set-up or file error, 3 when a replay does not reproduce a run.
int RunBotMode(const engine::AppOptions& options, std::ostream& out, std::ostream& err);

} // namespace veldaro
