#pragma once
#include <cstdint>

// What a tile holds in one soul lane.
enum class CoinSet : int32_t {
    Free = 0,       // the lane is open
    Obstacle = 1,   // the lane is blocked on this tile
    AlwaysJump = 2, // something must be jumped; souls may still run over it
};
