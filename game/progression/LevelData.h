#pragma once
// One player level as the screens see it: its rewards and the challenge whose tasks are its objectives.
#include "game/challenge/Challenge.h"
#include "game/progression/LevelRewardObject.h"

#include <memory>
#include <vector>

struct LevelData {
    std::vector<std::shared_ptr<LevelRewardObject>> LevelReward;
    std::shared_ptr<Challenge> LevelChallange;
};
