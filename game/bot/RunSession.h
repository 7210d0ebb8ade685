#pragma once
// Runs whole runs headless, one after the other in one scene: starts a run the way the run start
// does, feeds input from the bot or from a recording each frame, watches the run (tiles built,
// corners, zones, how it ended) and hashes the final state so a replay can be checked.
#include "engine/math/Random.h"
#include "game/bot/InputFeed.h"
#include "game/bot/RunScene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}
class RunnerBot;
class Core_Tile_ControlSc;

struct RunReport {
    int run = 0;
    float distance = 0; // metres (3 per world unit)
    int tiles = 0;
    int cornersLeft = 0, cornersRight = 0, forks = 0;
    std::vector<int> zones;    // in the order visited
    std::string end;           // cause of death, or "TimeLimit"
    bool fellIntoGap = false;  // the run ended by a fall at a gap tile
    bool fellOffTrack = false; // the run ended by a fall where there was no gap (a fault)
    int frames = 0;
    double msMedian = 0, ms99 = 0;
    uint64_t hash = 0;
    std::vector<InputEvent> events;      // filled when recording
    engine::Random::State randomStart{}; // the game's random state when the run began

    nlohmann::json ToJson() const;
};

class RunSession {
  public:
    // The scene must already be built (RunScene::Build). With a bot the bot plays; without one the
    // events handed to BeginRun are fed instead.
    RunSession(engine::Engine& engine, RunScene scene, RunnerBot* bot);
    ~RunSession();

    void SetRecording(bool on) { recording_ = on; }
    void SetMaxFrames(int frames) { maxFrames_ = frames; }

    // Starts a run; `replay` (may be null) lists the events to feed, by frame. With `randomStart` the
    // game's random generator restarts from that state, so a recorded run replays on its own.
    void BeginRun(const std::vector<InputEvent>* replay = nullptr,
                  const engine::Random::State* randomStart = nullptr);
    // One frame. False once the run has ended.
    bool Frame();
    // Ends the run (if not ended), returns its report and returns the runner to idle.
    RunReport EndRun();
    // Whole run: BeginRun, frames until it ends, EndRun.
    RunReport PlayRun(const std::vector<InputEvent>* replay = nullptr,
                      const engine::Random::State* randomStart = nullptr);

    // Hash of the state a run ends in: runner and body position, distance, tiles built and the
    // game's random state.
    uint64_t StateHash() const;

    const RunScene& scene() const { return scene_; }

  private:
    void OnInput();
    void Observe();

    engine::Engine& engine_;
    RunScene scene_;
    RunnerBot* bot_;
    InputFeed feed_;
    int hookId_ = 0;
    bool recording_ = false;
    int maxFrames_ = 5 * 60 * 60;
    int runIndex_ = 0;
    bool active_ = false, ended_ = false;
    bool wasAlive_ = false;
    const std::vector<InputEvent>* replay_ = nullptr;
    std::size_t replayNext_ = 0;
    RunReport report_;
    std::vector<double> frameMs_;
    std::vector<char> tileWasActive_;
    // The last tiles run, newest last: a fall shows 1 unit below the rail, a tile or two after its gap.
    std::array<const Core_Tile_ControlSc*, 3> recentTiles_{};
    bool prevCorner_ = false;
    int prevCornerType_ = 0;
    engine::Vector3 prevCornerPos_;
};
