#pragma once
// The three objectives of the current level and the end-of-run check that may raise the level.
// Lives on the scene object "ObjectivesTracker".
#include "engine/scene/Behaviour.h"
#include "game/challenge/MainTask.h"

#include <memory>

class ChallengeController;
class Core_LevelControlSc;

class Core_ObjectiveTrackerSc : public engine::Behaviour {
  public:
    // Task `index` (0 to 2) of the current objectives; null when there is none.
    std::shared_ptr<MainTask> GetCurrentObjective(int index);
    // Whether that objective is complete; latches its completion.
    bool GetObjectiveStatus(int index);
    // The number of completed objectives; marks each completed one in "Obj_1" .. "Obj_3".
    int GetProgress();
    // End of a run: folds the run into the objectives and goes up a level when all three are done.
    void UpdateProgress();

    // The level control, found on the scene object "SceneControl" on first use when not set, and the
    // challenge controller (the scene's one when not set).
    Core_LevelControlSc* LC = nullptr;
    ChallengeController* Challenges = nullptr;

    static void Describe(engine::TypeBuilder& t);

  private:
    ChallengeController* CC();
    Core_LevelControlSc* Level();
};
