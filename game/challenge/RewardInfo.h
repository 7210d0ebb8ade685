#pragma once
// One reward of a challenge (a level's reward): for a pick-up reward `value` is the pick-up type, for a
// gem reward `power` is the number of gems.

class RewardInfo {
  public:
    enum Type {
        REWARD_BoostLevel = 0,
        REWARD_PickUp = 1,
        REWARD_Multiplier = 2,
        REWARD_CollectedSoulValue = 3,
        REWARD_Gems = 4,
        REWARD_END = 5,
    };

    RewardInfo() = default;
    RewardInfo(Type type_, int value_, int power_) : type(type_), value(value_), power(power_) {}

    Type type = REWARD_END;
    int value = 0;
    int power = 0;
};
