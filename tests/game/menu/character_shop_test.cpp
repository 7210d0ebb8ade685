// What a shown character costs and whether it can be bought: not enough currency never buys, and
// a damaged roster entry cannot be had for nothing.
#include <gtest/gtest.h>

#include "game/menu/CharacterShop.h"

namespace {
// Builds an entry that is not free, so a price of 0 or -1 in the cases stands for damaged data and
// not for a gift.
Character Entry(int price, CharacterPriceType type, bool forSale = true) {
    Character c;
    c.Name = "Wolf";
    c.Price = price;
    c.PriceType = type;
    c.ForSale = forSale;
    c.Free = false;
    return c;
}
} // namespace

TEST(CharacterShop, OffersFollowTheCurrencyAndTheTotals) {
    struct Case {
        const char* what;
        Character c;
        int souls, gems;
        bool forSale, affordable;
        int paySouls, payGems;
    };
    const Case cases[] = {
        {"souls, enough", Entry(5000, CharacterPriceType::Souls), 5000, 0, true, true, 5000, 0},
        {"souls, one short", Entry(5000, CharacterPriceType::Souls), 4999, 999, true, false, 5000, 0},
        {"gems, enough", Entry(30, CharacterPriceType::Gems), 0, 30, true, true, 0, 30},
        {"gems, souls do not count", Entry(30, CharacterPriceType::Gems), 100000, 29, true, false, 0, 30},
        {"price zero on an entry that is not free", Entry(0, CharacterPriceType::Souls), 10, 10, false, false,
         0, 0},
        {"missing price", Entry(-1, CharacterPriceType::Souls), 10, 10, false, false, 0, 0},
        {"not for sale", Entry(100, CharacterPriceType::Souls, false), 1000, 0, false, false, 0, 0},
        {"unknown currency", Entry(100, (CharacterPriceType)7), 1000, 1000, false, false, 0, 0},
        {"promotional: never sold", Entry(100, CharacterPriceType::Promo), 1000, 1000, false, false, 0, 0},
    };
    for (const Case& k : cases) {
        // For 5000 souls with 4999 in hand, the offer is for sale but not affordable, and it still
        // carries the price of 5000 so that it can be shown. The 999 gems do not help, since only
        // the entry's own currency counts.
        const auto o = CharacterShop::OfferFor(k.c, k.souls, k.gems);
        EXPECT_EQ(o.forSale, k.forSale) << k.what;
        EXPECT_EQ(o.affordable, k.affordable) << k.what;
        // The amounts are checked only for an entry on sale. When forSale is false, callers should
        // go by that flag and not by the price fields.
        if (o.forSale) {
            EXPECT_EQ(o.souls, k.paySouls) << k.what;
            EXPECT_EQ(o.gems, k.payGems) << k.what;
        }
    }
}
