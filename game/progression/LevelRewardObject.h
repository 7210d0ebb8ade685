#pragma once
// What a level brings: gems paid once at the level-up, or a permanent upgrade replayed from the level.
#include <memory>

class LevelRewardObject {
  public:
    enum class ObjectType {
        None = 0,
        BoostLevel = 1,
        PickUp = 2,
        Multiplier = 3,
        CollectedSoulValue = 4,
        Gems = 5
    };
    virtual ~LevelRewardObject() = default;
    virtual ObjectType Type() const { return ObjectType::None; }
};

class LevelRewardBoost : public LevelRewardObject {
  public:
    ObjectType Type() const override { return ObjectType::BoostLevel; }
};

// A pick-up upgrade. The pick-up type is the pick-up table's number (1 magnet, 2 shield, 3 super run,
// 4 boost bonus; 0 none).
class LevelRewardPickUp : public LevelRewardObject {
  public:
    explicit LevelRewardPickUp(int pickupType = 0) : mPickupType(pickupType) {}
    ObjectType Type() const override { return ObjectType::PickUp; }
    // Logs an error when the reward was never given a pick-up type; returns the stored type anyway.
    int PickupType() const;
    int mPickupType;
};

class LevelRewardMultiplier : public LevelRewardObject {
  public:
    ObjectType Type() const override { return ObjectType::Multiplier; }
};

class LevelRewardCollectedSoulValue : public LevelRewardObject {
  public:
    ObjectType Type() const override { return ObjectType::CollectedSoulValue; }
};

class LevelRewardGems : public LevelRewardObject {
  public:
    explicit LevelRewardGems(int value = 0) : mValue(value) {}
    ObjectType Type() const override { return ObjectType::Gems; }
    // Logs an error for a count of 0 or less; returns the stored count anyway.
    int Value() const;
    int mValue;
};
