#pragma once
#include <cstdint>

// The powers a player equips for the beast form before a run.
enum class BoostPower : int32_t {
    None = 0,
    SoulBonus = 1,
    ScoreBonus = 2,
    ShieldBoost = 3,
    MagnetBoost = 4,
    InviRunBoost = 5,
    BoostRecharge = 6,
    SpeedDrop = 7,
};
