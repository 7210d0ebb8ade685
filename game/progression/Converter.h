#pragma once
// Turns a challenge's reward records into level reward objects.
#include "game/challenge/Challenge.h"
#include "game/challenge/RewardInfo.h"
#include "game/progression/LevelData.h"

#include <memory>
#include <vector>

class Converter {
  public:
    // The challenge's rewards converted; LevelChallange is left unset.
    static LevelData ChallengeToLevelData(const Challenge& challenge);
    static std::shared_ptr<LevelRewardObject> RewardToLvlRewardObject(const RewardInfo& rewardInfo);
    static std::vector<std::shared_ptr<LevelRewardObject>>
    RewardToLvlRewardObject(const std::vector<RewardInfo>& rewardInfo);
};
