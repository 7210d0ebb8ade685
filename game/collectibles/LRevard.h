#pragma once
#include <cstdint>

// What a level reward improves.
enum class LRevard : int32_t {
    Magnet = 0,
    Shield = 1,
    SuperRun = 2,
    BoostBonus = 3,
    CoinLevel = 4,  // soul value
    Multiplier = 5, // score multiplier
    Boost = 6,
    GemReward = 7,
};
