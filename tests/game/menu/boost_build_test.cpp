// The boost build's rules: what slots may hold, the build's price and how the start button shows it.
#include <gtest/gtest.h>

#include <limits>

#include "game/menu/BoostBuild.h"

using BoostBuild::Slots;
using P = BoostPower;

namespace {
// Row i describes the power with the value i. Rows 5 and 7 are priced in gems (2 and 1), the
// others in souls, so one build can mix both currencies.
std::vector<BoostData> Table() {
    std::vector<BoostData> t(8);
    const int prices[] = {0, 400, 300, 750, 750, 2, 1000, 1};
    for (int i = 0; i < 8; ++i) {
        t[(std::size_t)i].BoostPower = (P)i;
        t[(std::size_t)i].Price = prices[i];
        t[(std::size_t)i].GemPrice = i == 5 || i == 7;
    }
    return t;
}
} // namespace

TEST(BoostBuild, NormalizeGivesSlotZeroTheOwnPowerClearsItsFirstRepeatAndSlotsBeyondTheCharacters) {
    struct Case {
        const char* what;
        Slots in;
        P own;
        int activeSlots;
        Slots out;
    };
    const Case cases[] = {
        {"own power repeated in slot 1 only",
         {P::None, P::MagnetBoost, P::ShieldBoost, P::None},
         P::MagnetBoost,
         3,
         {P::MagnetBoost, P::None, P::ShieldBoost, P::None}},
        {"only the first repeat is cleared",
         {P::None, P::ShieldBoost, P::MagnetBoost, P::MagnetBoost},
         P::MagnetBoost,
         3,
         {P::MagnetBoost, P::ShieldBoost, P::None, P::MagnetBoost}},
        {"one slot: slots 2 and 3 are emptied",
         {P::None, P::SoulBonus, P::ShieldBoost, P::ScoreBonus},
         P::MagnetBoost,
         1,
         {P::MagnetBoost, P::SoulBonus, P::None, P::None}},
        {"no slots at all",
         {P::None, P::SoulBonus, P::ShieldBoost, P::ScoreBonus},
         P::None,
         0,
         {P::None, P::None, P::None, P::None}},
    };
    for (const Case& c : cases) {
        // Normalize changes its argument in place, so each case works on a copy. Slot 0 is not
        // counted in activeSlots: with 1, slots 0 and 1 may stay filled and slots 2 and 3 become
        // None.
        Slots s = c.in;
        BoostBuild::Normalize(s, c.own, c.activeSlots);
        EXPECT_EQ(s, c.out) << c.what;
    }
}

TEST(BoostBuild, CompactMovesFilledSlotsForwardInOrder) {
    Slots s{P::SoulBonus, P::None, P::MagnetBoost, P::None};
    // Fills the last slot, so the gap in slot 1 has two powers behind it and both must move up
    // without changing places.
    s[3] = P::ShieldBoost;
    BoostBuild::Compact(s);
    EXPECT_EQ(s, (Slots{P::SoulBonus, P::MagnetBoost, P::ShieldBoost, P::None}));
    // ScoreBonus has to cross two empty slots; moving each power by one place only would leave a
    // gap.
    Slots t{P::SoulBonus, P::None, P::None, P::ScoreBonus};
    BoostBuild::Compact(t);
    EXPECT_EQ(t, (Slots{P::SoulBonus, P::ScoreBonus, P::None, P::None}));
}

TEST(BoostBuild, PriceSumsSoulsAndGemsOfTheBoughtSlotsOnly) {
    const auto table = Table();
    // Slot 0 (the character's own power) is free even when its row has a price.
    const auto p = BoostBuild::Of({P::ShieldBoost, P::SoulBonus, P::InviRunBoost, P::ShieldBoost}, table);
    // ShieldBoost sits in slots 0 and 3 but is charged once, for slot 3. SoulBonus adds 400 and
    // ShieldBoost 750, while the InviRunBoost row adds 2 gems and no souls.
    EXPECT_EQ(p.souls, 400 + 750);
    EXPECT_EQ(p.gems, 2);
}

TEST(BoostBuild, ADamagedRowNeverMakesTheBuildCheaperOrWrapsRound) {
    auto table = Table();
    table[1].Price = -500;                            // a negative price is free, not a refund
    table[3].Price = std::numeric_limits<int>::max(); // the sum stays at the top
    table[4].Price = std::numeric_limits<int>::max();
    const auto p = BoostBuild::Of({P::None, P::SoulBonus, P::ShieldBoost, P::MagnetBoost}, table);
    // The sum is 0 plus the largest int twice. Plain int addition would overflow there, and a
    // wrapped result would be -2, a price any player could pay.
    EXPECT_EQ(p.souls, std::numeric_limits<int>::max());
    // A power the table does not know costs nothing and is not part of the build.
    const auto q = BoostBuild::Of({P::None, (P)42, P::None, P::None}, Table());
    // The value 42 lies beyond the eight rows, so the power has to be looked up without using it
    // as an index unchecked.
    EXPECT_EQ(q.souls, 0);
    EXPECT_EQ(q.gems, 0);
}

TEST(BoostBuild, StartButtonPriceLook) {
    struct Case {
        int souls, gems, booster, type;
    };
    const Case cases[] = {{0, 0, 0, 0}, {1200, 0, 0, 1}, {0, 2, 0, 2},
                          {0, 0, 3, 2}, {1200, 0, 3, 3}, {5, 1, 0, 3}};
    // The type is 0 for no price, 1 for souls alone, 2 for gems or a booster, and 3 for souls
    // together with either. A booster counts like gems: 1200 souls with booster 3 gives 3, and
    // booster 3 alone gives 2.
    for (const Case& c : cases)
        EXPECT_EQ(BoostBuild::FormatType(c.souls, c.gems, c.booster), c.type)
            << c.souls << " souls, " << c.gems << " gems, booster " << c.booster;
}
