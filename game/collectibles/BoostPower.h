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

// The value's name ("MagnetBoost"), as content and reports spell it; "" outside the enumeration.
inline const char* BoostPowerName(BoostPower p) {
    static const char* const names[] = {"None",        "SoulBonus",    "ScoreBonus",    "ShieldBoost",
                                        "MagnetBoost", "InviRunBoost", "BoostRecharge", "SpeedDrop"};
    const int i = static_cast<int>(p);
    return i >= 0 && i < 8 ? names[i] : "";
}
