/*
 * Reads of a reward's payload that log an unset or non-positive value but still return it, leaving
 * callers to filter.
 */
#include "game/progression/LevelRewardObject.h"

#include "engine/core/Log.h"

PickUpType LevelRewardPickUp::PickupType() const {
    if (mPickupType == PickUpType::None) engine::Log::Error("Access to Not Initialized LevelRewardPickUp");
    return mPickupType;
}

int LevelRewardGems::Value() const {
    if (mValue <= 0) engine::Log::Error("Access to LevelRewardGems with 0 or less Value");
    return mValue;
}
