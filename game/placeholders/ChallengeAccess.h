#pragma once
// Placeholder access to the current challenge for zone choice, until the challenge controller is a
// scene singleton. Whoever owns the controller sets `Controller`.
#include "game/track/TrackPlan.h"

#include <vector>

class ChallengeController;

struct ChallengeAccess {
    static inline ChallengeController* Controller = nullptr;
};

// The current challenge's tasks in order, as zone choice sees them; empty without a challenge.
std::vector<ZoneTask> OpenChallengeZoneTasks();
