/*
 * Holds the process-wide lists of hooks and flags, the window runner and the stop request. Code
 * registers functions through the Add calls, and the accessors return the lists in the order of
 * adding; nothing here runs a hook.
 */
#include "engine/core/AppHooks.h"

namespace engine {

namespace {
struct Lists {
    std::vector<AppHooks::SetupFn> setups, started;
    std::vector<AppHooks::SummaryFn> summaries;
    std::vector<AppFlag> flags;
    AppHooks::WindowRunFn window;
    std::optional<AppHooks::StopRequest> stop;
};
// Built on first call, so static initialisers in other source files can register whatever order
// they run in.
Lists& L() {
    static Lists lists;
    return lists;
}
} // namespace

void AppHooks::Stop(int exitCode, std::string message) {
    // The first request wins: Stop(2) followed by Stop(0) keeps exit code 2 until ClearStop.
    if (!L().stop) L().stop = StopRequest{exitCode, std::move(message)};
}
const std::optional<AppHooks::StopRequest>& AppHooks::stopped() {
    return L().stop;
}
void AppHooks::ClearStop() {
    L().stop.reset();
}

bool AppHooks::AddSetup(SetupFn fn) {
    L().setups.push_back(std::move(fn));
    return true;
}
bool AppHooks::AddStarted(SetupFn fn) {
    L().started.push_back(std::move(fn));
    return true;
}
bool AppHooks::AddSummary(SummaryFn fn) {
    L().summaries.push_back(std::move(fn));
    return true;
}
bool AppHooks::AddFlag(AppFlag flag) {
    L().flags.push_back(std::move(flag));
    return true;
}
const std::vector<AppHooks::SetupFn>& AppHooks::setups() {
    return L().setups;
}
const std::vector<AppHooks::SetupFn>& AppHooks::started() {
    return L().started;
}
const std::vector<AppHooks::SummaryFn>& AppHooks::summaries() {
    return L().summaries;
}
const std::vector<AppFlag>& AppHooks::flags() {
    return L().flags;
}
// Unlike the Add calls, this replaces the runner set before.
bool AppHooks::SetWindowRunner(WindowRunFn fn) {
    L().window = std::move(fn);
    return true;
}
const AppHooks::WindowRunFn& AppHooks::windowRunner() {
    return L().window;
}

} // namespace engine
