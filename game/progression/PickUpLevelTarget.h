#pragma once
// The upgrade levels that the level rewards raise, as the pick-up data keeps them. The pick-up data
// component implements this; which of its entries count as the multiplier and the soul value is its
// own (scene) choice.
class PickUpLevelTarget {
  public:
    virtual ~PickUpLevelTarget() = default;
    // Every entry's CurrentLevel back to 0.
    virtual void ResetLevels() = 0;
    // CurrentLevel += 1 on the entry of pick-up type `pickUpType` (1 magnet .. 4 boost bonus).
    virtual void AddPickUpLevel(int pickUpType) = 0;
    virtual void AddMultiplierLevel() = 0;
    virtual void AddSoulValueLevel() = 0;
};
