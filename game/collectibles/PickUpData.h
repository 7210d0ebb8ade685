#pragma once
// One row of the pick-up table: an upgradable power (magnet, shield, super run, boost bonus, soul
// value, score multiplier, gem reward) with the effect each upgrade level adds.
#include "game/collectibles/LRevard.h"

#include <string>
#include <vector>

struct PickUpData {
    std::string Name; // display name key
    std::string PickupTexture;
    int CurrentLevel = 0; // 0 = not unlocked; the level system recomputes it
    LRevard RewardRef = LRevard::Magnet;
    std::vector<float> LevelEffect = std::vector<float>(5, 0.0f); // effect added by each level, level 0 first
    std::vector<std::string> LevelDiscr = std::vector<std::string>(6);

    // The row's power at `level`: the whole parts of the effects up to that level summed, plus one
    // for every level beyond the end of the table.
    int PowerAt(int level) const;

    std::string GetTexture() const;
    int GetLevel() const { return GetLevel(false); }
    // The level, except for the score multiplier, whose "level" is its power: at the current level
    // with `status`, else the next level's power minus one.
    int GetLevel(bool status) const;
};
