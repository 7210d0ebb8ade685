#include "game/progression/Core_ObjectiveTrackerSc.h"

#include "game/challenge/ChallengeController.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/utils/SavedKeys.h"

ChallengeController& Core_ObjectiveTrackerSc::CC() {
    return Challenges ? *Challenges : *ChallengeController::Instance();
}

std::shared_ptr<MainTask> Core_ObjectiveTrackerSc::GetCurrentObjective(int index) {
    if (!LC || index < 0 || index > 2) return nullptr;
    auto challenge = LC->GetLevelData(LC->PlayerLevel() + 1).LevelChallange;
    return challenge ? challenge->tasks[index] : nullptr;
}

bool Core_ObjectiveTrackerSc::GetObjectiveStatus(int index) {
    auto task = GetCurrentObjective(index);
    return task && task->GetTaskProgress() >= 1;
}

int Core_ObjectiveTrackerSc::GetProgress() {
    int done = 0;
    for (int i = 0; i < 3; ++i) {
        if (!GetObjectiveStatus(i)) continue;
        ++done;
        SavedKeys::Write(SavedKeys::Obj(i + 1), 1);
        // "Objective N is Completed" goes to the discarding diagnostic channel.
    }
    return done;
}

void Core_ObjectiveTrackerSc::UpdateProgress() {
    if (!LC) return;
    const int n = GetProgress();
    CC().UpdateAndClearData(LC->PlayerLevel() + 1);
    if (n == 3) {
        LC->NextLevel();
        CC().ClearTmpData();
    }
}
