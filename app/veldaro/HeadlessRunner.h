#pragma once
// Runs the game without a window: parses the command line, loads the scene, runs N frames at a
// fixed 1/60 s and prints a one-line JSON summary. Other parts add flags, set-up steps and summary
// fields through engine::AppHooks.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"

class Core_SesStatControlSc;
class LevelRunLog;

namespace veldaro {

class HeadlessRunner {
  public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    // Parses the arguments; on error writes a message to `err` and returns nothing.
    static std::optional<engine::AppOptions> ParseArgs(const std::vector<std::string>& args,
                                                       std::ostream& err);
    static std::string Usage();

    explicit HeadlessRunner(engine::AppOptions options);

    // Set-up hooks, scene load, started hooks. False when the scene could not be loaded.
    bool Start();
    // Runs the frames, quits the engine and fills the summary. Returns the exit code.
    int Run();

    // Each ended run as one JSON object ({"runEnd": n, ...its record..., "level": {...}}), given as
    // the run ends, so a long soak holds no history. Default: one line on standard output.
    using RunSink = std::function<void(const nlohmann::json&)>;
    void SetRunSink(RunSink sink) { runSink_ = std::move(sink); }

    engine::Engine& engine() { return engine_; }
    // Summary object; hooks and callers may add fields before it is printed.
    nlohmann::json& summary() { return summary_; }
    const engine::AppOptions& options() const { return options_; }

  private:
    engine::AppOptions options_;
    engine::Engine engine_;
    nlohmann::json summary_ = nlohmann::json::object();
    bool loaded_ = false;
    RunSink runSink_;
    int runsStreamed_ = 0;
    bool lookedUp_ = false;
    Core_SesStatControlSc* stats_ = nullptr;
    LevelRunLog* levels_ = nullptr;
    void StreamRuns();
};

} // namespace veldaro
