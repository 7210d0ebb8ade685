#pragma once
// The real game scene as `veldaro --headless --autorun --bot` plays it, for benchmarks: the
// program's own start-up (set-up hooks, Scenes/Main, started hooks with the autorun driver and its
// bot) on a fresh save in a folder of its own, warmed by some frames of play. A process plays one
// scene at a time; the class-wide state is reset before and after, so repetitions start afresh.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/veldaro/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"

namespace benchsupport {

// A run is in progress and the runner is alive.
inline bool InRun() {
    return GameInfo::SessionInProgress && GameInfo::PlayerSc && !GameInfo::PlayerSc->Dead;
}

class GameScene {
  public:
    // `extraArgs`: more of the program's flags, e.g. {"--fx-powers", "all"}.
    explicit GameScene(int warmupFrames, const std::vector<std::string>& extraArgs = {}) {
        engine::Log::SetEcho(false);
        ResetGameState();
        char pattern[] = "/tmp/veldaro-bench-XXXXXX";
        if (const char* dir = mkdtemp(pattern)) dataDir_ = dir;
        std::vector<std::string> args = {"--headless", "--autorun",  "--bot",          "--seed",
                                         "3",          "--data-dir", dataDir_.string()};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        auto options = veldaro::HeadlessRunner::ParseArgs(args, std::cerr);
        if (!options) return;
        runner_.emplace(*options);
        if (!runner_->Start()) {
            runner_.reset();
            return;
        }
        for (int i = 0; i < warmupFrames; ++i)
            runner_->engine().RunFrame();
    }
    ~GameScene() {
        if (runner_) runner_->engine().Quit();
        runner_.reset();
        ResetGameState();
        std::error_code ec;
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    bool ok() const { return runner_.has_value(); }
    engine::Engine& engine() { return runner_->engine(); }

    // Plays (untimed, for the caller) until a run frame, for at most a minute of play.
    void ToRun() {
        for (int guard = 0; !InRun() && guard < 60 * 60; ++guard)
            engine().RunFrame();
    }

  private:
    std::filesystem::path dataDir_;
    std::optional<veldaro::HeadlessRunner> runner_;
};

} // namespace benchsupport
