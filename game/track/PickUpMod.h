#pragma once
#include <cstdint>

// Whether souls may share a tile with the pick-up placed on it.
enum class PickUpMod : int32_t {
    PickUpOnly = 0,
    PickUpAndCoins = 1,
};
