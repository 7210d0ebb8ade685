/*
 * Turns a character's price data and the player's totals into an Offer that stays all false and
 * zero unless the entry is for sale.
 */
#include "game/menu/CharacterShop.h"

namespace CharacterShop {

Offer OfferFor(const Character& c, int souls, int gems) {
    Offer o;
    if (c.PriceType == CharacterPriceType::Promo) return o; // unlocked by the sibling application
    o.forSale = c.ForSale && c.Price >= 1 &&
                (c.PriceType == CharacterPriceType::Souls || c.PriceType == CharacterPriceType::Gems);
    if (!o.forSale) return o;
    const bool inGems = c.PriceType == CharacterPriceType::Gems;
    (inGems ? o.gems : o.souls) = c.Price;
    // An exact total is enough: 500 souls cover a price of 500.
    o.affordable = (inGems ? gems : souls) >= c.Price;
    return o;
}

} // namespace CharacterShop
