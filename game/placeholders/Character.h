#pragma once
// Placeholder: a roster entry, its name and its own boost power. The character roster replaces it.
// Replaced by: Character
#include "engine/math/Color.h"
#include "game/collectibles/BoostPower.h"

#include <string>

struct Character {
    std::string Name;
    ::BoostPower BoostPower = ::BoostPower::None;
    engine::Color FxColor{1, 1, 1, 1};
    float FxScale = 1;
};
