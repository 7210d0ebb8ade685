#pragma once
// One row of the boost table: a power the player can equip, its price and from which player level
// it is offered.
#include "game/collectibles/BoostPower.h"

#include <string>

struct BoostData {
    std::string Name; // display name key
    ::BoostPower BoostPower = ::BoostPower::None;
    std::string Discrition;
    std::string RewardDiscrition;
    bool GemPrice = false; // price in gems, otherwise in souls
    int Price = 0;
    std::string BoostTexture;
    int Level = 0; // first player level that offers it
};
