// The stored form of the current challenge and the generation history.
#include "game/challenge/ChallengeController.h"

void ChallengeController::Serrialize() {
    // Written once the preference facade is part of the build.
}

void ChallengeController::AfterInitInstance() {
    challengeData = ChallengeCheckers::EmptyCheckerData;
    LoadTasks();
    TestNotify();
}
