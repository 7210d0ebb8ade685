#pragma once
// What each ended run did to the player's level and objectives, for the program's report. Added by
// the program at start-up; it only watches (the objectives' completion is read, never latched).
#include "engine/scene/Behaviour.h"

#include <array>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Core_ObjectiveTrackerSc;
class Core_SceneControlSc;
class MainTask;

class LevelRunLog : public engine::Behaviour {
  public:
    struct Objective {
        std::string text;   // as the objective rows show it, in the current language
        float progress = 0; // 0 .. 1
    };
    struct Entry {
        int levelBefore = 1;
        int levelAfter = 1;
        bool levelUp = false;
        // The objectives after the run: after a level-up, those of the new level.
        std::array<Objective, 3> objectives;
    };

    void Start() override;
    void LateUpdate() override { Poll(); }
    // Records every run the scene control has ended since the last call.
    void Poll();

    int StartLevel = 1;
    // The runs not yet taken by the report (the program streams and clears them as they end).
    std::vector<Entry> Runs;
    // Over every run since the start, taken or not.
    int LevelReached = 1;
    int LevelUps = 0;

    static nlohmann::json EntryJson(const Entry& e);

    static Objective Read(const MainTask& task);
    static void Describe(engine::TypeBuilder&) {}

  private:
    int Level() const;
    Core_SceneControlSc* Scene();
    Core_ObjectiveTrackerSc* Tracker();

    Core_SceneControlSc* sc_ = nullptr;
    Core_ObjectiveTrackerSc* ot_ = nullptr;
    int seenRuns_ = 0;
    int level_ = 1;
};
