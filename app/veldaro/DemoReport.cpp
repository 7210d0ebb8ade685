/*
 * Plays a short series of bot runs without a display and prints a readable summary. RunDemo
 * completes its copy of the options, lets HeadlessRunner play, collects each run's JSON through a
 * sink, and reads the closing figures from the runner's summary. The save folder it creates must
 * outlast the runner's work and is removed only after the preferences are detached.
 */
#include "app/veldaro/DemoReport.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

#include "app/veldaro/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace veldaro {
namespace {
// Kept as text because they are stored as option values, like those typed on the command line.
constexpr const char* kDemoRuns = "3";
constexpr const char* kDemoRunSeconds = "40";

std::string Metres(double m) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f m", m);
    return b;
}

std::string EndOf(const nlohmann::json& run) {
    if (run.contains("deaths") && run["deaths"].is_object())
        for (const auto& [cause, n] : run["deaths"].items())
            if (n.is_number() && n.get<int>() > 0) return "hit by " + cause;
    return "time limit reached";
}
} // namespace

int RunDemo(engine::AppOptions options, bool windowBuiltIn, std::ostream& out) {
    out << "No display found, so here is a short demo: the bot plays " << kDemoRuns << " runs.\n";
    if (windowBuiltIn)
        out << "To play yourself, start veldaro on a desktop (or under a virtual display: xvfb-run -a "
               "veldaro).\n";
    out << std::flush;
    // A fresh save in a folder of its own, so the demo never changes the player's progress.
    std::filesystem::path dataDir;
    if (options.dataDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "veldaro-demo-XXXXXX").string();
        // mkdtemp writes the real name over the X's in `tmpl`. `dataDir` is set only here, so the
        // clean-up never removes a folder the player chose.
        if (::mkdtemp(tmpl.data())) options.dataDir = dataDir = tmpl;
    }
    options.headless = true;
    options.extra["autorun"] = "";
    options.extra["bot"] = "";
    // Values the player gave win over the demo's own.
    if (!options.Has("runs")) options.extra["runs"] = kDemoRuns;
    if (!options.Has("max-run-seconds")) options.extra["max-run-seconds"] = kDemoRunSeconds;
    // Lifts the frame limit, so that the runs and their time limit decide when the demo ends.
    options.frames = std::numeric_limits<int>::max();
    engine::Log::SetEcho(false); // the report says what matters

    HeadlessRunner runner(options);
    nlohmann::json runs = nlohmann::json::array();
    // The sink holds `runs` by reference, so the array has to stay alive while the runner plays.
    runner.SetRunSink([&runs](const nlohmann::json& run) { runs.push_back(run); });
    int code = 1;
    if (runner.Start()) code = runner.Run();
    engine::Log::SetEcho(true);
    nlohmann::json& s = runner.summary();
    if (const auto& stop = engine::AppHooks::stopped()) {
        out << "The demo could not start: " << stop->message << "\n";
        // A stop that carries code 0 is still reported as 1, because no demo was completed.
        code = stop->exitCode ? stop->exitCode : 1;
    } else {
        int i = 0;
        for (const nlohmann::json& run : runs) {
            out << "  run " << ++i << ": " << Metres(run.value("distance", 0.0)) << ", score "
                << run.value("score", 0) << ", " << run.value("souls", 0) << " souls, " << EndOf(run) << "\n";
        }
        out << "Level " << s.value("PlayerLevel", 1) << ", " << s.value("Player_Souls", 0) << " souls and "
            << s.value("Player_Gems", 0) << " gems after " << s.value("runs", 0) << " runs ("
            << s.value("errors", 0) << " errors).\n";
    }
    // Detached before the folder below is deleted, so that the preferences no longer refer to a
    // save there.
    engine::Preferences::Install(nullptr);
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    out << "Options: veldaro --help\n";
    return code;
}

} // namespace veldaro
