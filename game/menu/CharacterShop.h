#pragma once
// What the shown character costs the player, decided without the scene: the currency, the amount
// and whether the totals cover it. An entry whose data was damaged (not for sale, a price below 1
// on an entry that is not free) is never affordable, so it cannot be taken for nothing.
#include "game/characters/Character.h"

namespace CharacterShop {

struct Offer {
    bool forSale = false;
    bool affordable = false;
    int souls = 0; // what a purchase takes
    int gems = 0;
};

Offer OfferFor(const Character& c, int souls, int gems);

} // namespace CharacterShop
