#pragma once
// Headless runs played by the bot (--bot --runs N), recorded (--record FILE) or replayed from a
// recording (--replay FILE). Prints one JSON line per run and one for the total.
#include <iosfwd>

#include "engine/core/AppHooks.h"

namespace veldaro {

// True when the options ask for bot or replay runs.
bool WantsBotMode(const engine::AppOptions& options);
// Returns the exit code: 0, 1 on a set-up or file error, 3 when a replay does not reproduce a run.
int RunBotMode(const engine::AppOptions& options, std::ostream& out, std::ostream& err);

} // namespace veldaro
