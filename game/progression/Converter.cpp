/*
 * Maps each reward record to a newly allocated reward object, chosen by the record's type. The
 * list overload calls the single one per record, and ChallengeToLevelData puts that list into a
 * LevelData.
 */
#include "game/progression/Converter.h"

LevelData Converter::ChallengeToLevelData(const Challenge& challenge) {
    LevelData data;
    data.LevelReward = RewardToLvlRewardObject(challenge.rewards);
    return data;
}

std::shared_ptr<LevelRewardObject> Converter::RewardToLvlRewardObject(const RewardInfo& r) {
    switch (r.type) {
    case RewardInfo::REWARD_BoostLevel:
        return std::make_shared<LevelRewardBoost>();
    case RewardInfo::REWARD_PickUp:
        return std::make_shared<LevelRewardPickUp>(static_cast<PickUpType>(r.value));
    case RewardInfo::REWARD_CollectedSoulValue:
        return std::make_shared<LevelRewardCollectedSoulValue>();
    case RewardInfo::REWARD_Gems:
        return std::make_shared<LevelRewardGems>(r.power); // the count is the power, not the value
    // Any type without a case of its own becomes a multiplier, so the result is never null and
    // callers dereference it unchecked.
    default:
        return std::make_shared<LevelRewardMultiplier>();
    }
}

std::vector<std::shared_ptr<LevelRewardObject>>
Converter::RewardToLvlRewardObject(const std::vector<RewardInfo>& rewardInfo) {
    std::vector<std::shared_ptr<LevelRewardObject>> out;
    out.reserve(rewardInfo.size());
    // Order and length follow the input; an empty list gives an empty result.
    for (const RewardInfo& r : rewardInfo)
        out.push_back(RewardToLvlRewardObject(r));
    return out;
}
