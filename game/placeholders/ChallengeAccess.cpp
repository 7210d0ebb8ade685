/*
 * Copies the current challenge's tasks into the form zone choice reads.
 */
#include "game/placeholders/ChallengeAccess.h"

#include "game/challenge/ChallengeController.h"

std::vector<ZoneTask> OpenChallengeZoneTasks() {
    std::vector<ZoneTask> out;
    ChallengeController* cc = ChallengeAccess::Controller;
    if (!cc || !cc->challenge() || !cc->challenge()->HasTasks()) return out;
    // Null tasks are skipped, so a position in the result can differ from the task's index.
    for (const auto& task : cc->challenge()->tasks)
        if (task) out.push_back({task->isCompleted, task->GetLocation()});
    return out;
}
