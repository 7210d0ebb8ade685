/*
 * Counts the finished objectives when a run ends and raises the level once all three are done.
 * UpdateProgress drives it: GetProgress asks GetObjectiveStatus about each index, which reads its
 * task through GetCurrentObjective. The task comes from the level control's challenge, so both the
 * level control and the challenge controller must be found before anything is counted.
 */
#include "game/progression/Core_ObjectiveTrackerSc.h"

#include "game/challenge/ChallengeController.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"
#include "game/utils/SmartLogger.h"

REGISTER_COMPONENT(Core_ObjectiveTrackerSc);

void Core_ObjectiveTrackerSc::Describe(engine::TypeBuilder& t) {
    t.Field("LC", &Core_ObjectiveTrackerSc::LC);
    t.Method("UpdateProgress", &Core_ObjectiveTrackerSc::UpdateProgress);
}

Core_LevelControlSc* Core_ObjectiveTrackerSc::Level() {
    if (!LC)
        if (engine::GameObject* go = engine::GameObject::Find(SceneNames::SceneControl))
            LC = go->GetComponent<Core_LevelControlSc>();
    return LC;
}

ChallengeController* Core_ObjectiveTrackerSc::CC() {
    return Challenges ? Challenges : ChallengeController::Instance();
}

std::shared_ptr<MainTask> Core_ObjectiveTrackerSc::GetCurrentObjective(int index) {
    Core_LevelControlSc* lc = Level();
    if (!lc || index < 0 || index > 2) return nullptr;
    // Objectives belong to the level being worked towards: a player at level 4 gets the challenge
    // of level 5.
    auto challenge = lc->GetLevelChallange(lc->PlayerLevel() + 1);
    return challenge ? challenge->tasks[index] : nullptr;
}

bool Core_ObjectiveTrackerSc::GetObjectiveStatus(int index) {
    auto task = GetCurrentObjective(index);
    // A missing task counts as not done, so without a challenge no level-up follows.
    return task && task->GetTaskProgress() >= 1;
}

int Core_ObjectiveTrackerSc::GetProgress() {
    int done = 0;
    for (int i = 0; i < 3; ++i) {
        if (!GetObjectiveStatus(i)) continue;
        ++done;
        SavedKeys::Write(SavedKeys::Obj(i + 1), 1);
        SmartLogger::Log("Objective " + std::to_string(i + 1) + " is Completed");
    }
    return done;
}

void Core_ObjectiveTrackerSc::UpdateProgress() {
    Core_LevelControlSc* lc = Level();
    ChallengeController* cc = CC();
    if (!lc || !cc) return;
    // Counted before NextLevel, which moves the player level and resets the marks GetProgress
    // writes here.
    const int n = GetProgress();
    cc->UpdateAndClearData(lc->PlayerLevel() + 1);
    if (n == 3) {
        lc->NextLevel();
        cc->ClearTmpData();
    }
}
