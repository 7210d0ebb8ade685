#pragma once
// What a level brings: gems paid once at the level-up, or a permanent upgrade replayed from the level.
#include "game/collectibles/PickUpType.h"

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

// A pick-up upgrade.
class LevelRewardPickUp : public LevelRewardObject {
  public:
    explicit LevelRewardPickUp(PickUpType pickupType = PickUpType::None) : mPickupType(pickupType) {}
    ObjectType Type() const override { return ObjectType::PickUp; }
    // Logs an error when the reward was never given a pick-up type; returns the stored type anyway.
    ::PickUpType PickupType() const;
    ::PickUpType mPickupType;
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
