#pragma once
// The game's scene singletons (localization, challenges, notifications) go with their scene; a new
// scene in the same process (tests, benchmarks) must first forget the old instances.
#include "game/challenge/ChallengeController.h"
#include "game/localization/LocalizationController.h"
#include "game/services/Notification.h"

inline void ForgetSceneSingletons() {
    LocalizationController::ResetAfterQuit();
    ChallengeController::ResetAfterQuit();
    Notification::ResetAfterQuit();
}
