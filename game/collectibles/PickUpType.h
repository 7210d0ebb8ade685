#pragma once
#include <cstdint>

// Kinds of power-up a pick-up grants (the gem has no kind of its own).
enum class PickUpType : int32_t {
    None = 0,
    Magnet = 1,
    Shield = 2,
    SuperRun = 3,
    BoostBonus = 4,
};
