#pragma once
// What each ended run did to the player's level and objectives, for the program's report. Added by
// the program at start-up; it only watches (the objectives' completion is read, never latched).
#include "engine/scene/Behaviour.h"

#include <array>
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
    std::vector<Entry> Runs;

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
