/*
 * Pins down the arithmetic and the lookups of the pick-up and boost tables. The first tests fill
 * rows by hand, so that powers, textures and levels can be worked out on paper. The later ones
 * load the shipped content and check that its row order agrees with the indexes the lookups use.
 * The last feeds in broken content and expects the loaded tables to survive. Levels belong to the
 * player and live in the same rows as the content, so a load must leave them alone.
 */
#include "engine/core/Log.h"
#include "game/collectibles/Core_BoostDataSc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Sets just the fields that the power, level and texture rules read. The reward matters because
// soul value and multiplier rows follow rules of their own.
PickUpData Row(std::vector<float> effects, int level, LRevard ref = LRevard::Magnet) {
    PickUpData r;
    r.LevelEffect = std::move(effects);
    r.CurrentLevel = level;
    r.RewardRef = ref;
    return r;
}

} // namespace

TEST(PickUpPower, EachLevelTruncatesAndLevelsBeyondTheTableAddOne) {
    // Each step of 2.5 is cut to 2 before it is added: level 1 gives 2 + 2 = 4, where cutting the
    // sum would give 5. The five entries reach 10 at level 4, and every level beyond adds 1, so
    // level 20 gives 10 + 16 = 26.
    const std::vector<float> halves(5, 2.5f);
    struct Case {
        int level;
        int power;
    } cases[] = {{0, 2}, {1, 4}, {2, 6}, {4, 10}, {5, 11}, {6, 12}, {20, 26}};
    for (const auto& c : cases)
        EXPECT_EQ(Row(halves, c.level).PowerAt(c.level), c.power) << "level " << c.level;
}

TEST(PickUpPower, TableLookupsUseTheCurrentLevelAndTheNext) {
    Core_BoostDataSc bd;
    // The power is the sum of the entries up to and including the current level: 4 + 2 = 6 at
    // level 1 and 7 at the next. At level 4 the whole row is used up, 9 in all.
    bd.PickUpData[2] = Row({4, 2, 1, 1, 1}, 1, LRevard::SuperRun);
    EXPECT_EQ(bd.GetPickUpPower(2), 6);
    EXPECT_EQ(bd.GetPickUpPowerNext(2), 7);
    bd.PickUpData[2].CurrentLevel = 4;
    EXPECT_EQ(bd.GetPickUpPower(2), 9);
    EXPECT_EQ(bd.GetPickUpPowerNext(2), 10); // beyond the table: +1
    // Row numbers outside the table give 0 instead of reading past it.
    EXPECT_EQ(bd.GetPickUpPower(-1), 0);
    EXPECT_EQ(bd.GetPickUpPower(7), 0);
}

TEST(PickUpData, SoulValueTextureFollowsItsLevel) {
    PickUpData soul = Row({0, 1, 1, 1, 1}, 0, LRevard::CoinLevel);
    soul.PickupTexture = "Other";
    // The picture changes every second level, as level / 2 + 1 in whole numbers: level 3 gives 3 /
    // 2 + 1 = 2. The row's own PickupTexture is ignored for this reward.
    const char* expected[] = {"PicjUp_SoulCoin_lv1", "PicjUp_SoulCoin_lv1", "PicjUp_SoulCoin_lv2",
                              "PicjUp_SoulCoin_lv2", "PicjUp_SoulCoin_lv3", "PicjUp_SoulCoin_lv3"};
    for (int l = 0; l < 6; ++l) {
        soul.CurrentLevel = l;
        EXPECT_EQ(soul.GetTexture(), expected[l]) << l;
    }
    PickUpData magnet = Row({1}, 3);
    magnet.PickupTexture = "PickUp_Magnet";
    EXPECT_EQ(magnet.GetTexture(), "PickUp_Magnet");
}

TEST(PickUpData, MultiplierLevelIsItsPower) {
    PickUpData multi = Row({1, 1, 1, 1, 1}, 2, LRevard::Multiplier);
    EXPECT_EQ(multi.GetLevel(true), 3);
    EXPECT_EQ(multi.GetLevel(false), 3); // next-level power 4, minus one
    EXPECT_EQ(multi.GetLevel(), 3);
    // Other rewards report the plain CurrentLevel. The row is chosen to tell the two apart: its
    // power at level 2 would be 1 + 1 + 1 = 3.
    PickUpData shield = Row({1, 1}, 2, LRevard::Shield);
    EXPECT_EQ(shield.GetLevel(true), 2);
    EXPECT_EQ(shield.GetLevel(false), 2);
}

TEST(BoostDataTable, RowLookupsByRewardAndPickUpKind) {
    Core_BoostDataSc bd;
    // Addresses are compared, not contents: the lookups must return the table row itself, so that
    // a level changed through the reference reaches the table. A reward without a row of its own,
    // Boost, falls back to row 0, as the pick-up kind None does below.
    struct RCase {
        LRevard kind;
        int row;
    } rewards[] = {{LRevard::Magnet, 0},     {LRevard::Shield, 1},    {LRevard::SuperRun, 2},
                   {LRevard::BoostBonus, 3}, {LRevard::CoinLevel, 4}, {LRevard::Multiplier, 5},
                   {LRevard::Boost, 0},      {LRevard::GemReward, 6}};
    for (const auto& c : rewards)
        EXPECT_EQ(&bd.GetPickUpData(c.kind), &bd.PickUpData[c.row]);
    struct PCase {
        PickUpType kind;
        int row;
    } kinds[] = {{PickUpType::None, 0},
                 {PickUpType::Magnet, 0},
                 {PickUpType::Shield, 1},
                 {PickUpType::SuperRun, 2},
                 {PickUpType::BoostBonus, 3}};
    for (const auto& c : kinds)
        EXPECT_EQ(&bd.GetPickUpData(c.kind), &bd.PickUpData[c.row]);
    EXPECT_EQ(&bd.GetMultiplierData(), &bd.PickUpData[5]);
    EXPECT_EQ(&bd.GetCoinLevelData(), &bd.PickUpData[4]);
    EXPECT_EQ(&bd.GetGemRewardData(), &bd.PickUpData[6]);
}

TEST(BoostDataTable, AvailabilityBySearchAndLevel) {
    Core_BoostDataSc bd;
    auto add = [&](BoostPower p, int level) {
        BoostData b;
        b.BoostPower = p;
        b.Level = level;
        bd.BoostData.push_back(b);
    };
    add(BoostPower::None, 1);
    add(BoostPower::SoulBonus, 1);
    add(BoostPower::ShieldBoost, 4);
    add(BoostPower::SpeedDrop, 4);
    add(BoostPower::MagnetBoost, 6);
    EXPECT_EQ(bd.SearchBoostData(BoostPower::ShieldBoost), 2);
    // A caller must compare the result with the length before using it as an index.
    EXPECT_EQ(bd.SearchBoostData(BoostPower::InviRunBoost), 5); // absent: the length
    EXPECT_TRUE(bd.GetAvailableBoost(0).empty());
    EXPECT_TRUE(bd.GetAvailableBoost(-3).empty());
    EXPECT_EQ(bd.GetAvailableBoost(4).size(), 4u);
    // The match is on exactly level + 1. From 3 that finds the two rows of level 4, in table
    // order; from 4 it finds nothing, although a row of level 6 still lies ahead.
    auto next = bd.GetNextLevelBoost(3);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].BoostPower, BoostPower::ShieldBoost);
    EXPECT_EQ(next[1].BoostPower, BoostPower::SpeedDrop);
    EXPECT_EQ(bd.GetNextLevelBoost(0).size(), 2u); // what level 1 offers
    EXPECT_TRUE(bd.GetNextLevelBoost(-1).empty());
    EXPECT_TRUE(bd.GetNextLevelBoost(4).empty());
}

TEST(BoostDataTable, ShippedContentLoadsWithRowsInPowerOrder) {
    Core_BoostDataSc bd;
    // Set before the load, so that a load which overwrote the levels would show.
    bd.PickUpData[0].CurrentLevel = 3;
    ASSERT_TRUE(bd.LoadTables());
    EXPECT_EQ(bd.PickUpData[0].CurrentLevel, 3); // the player's levels survive a reload
    EXPECT_GT(bd.UniversalBoostLength, 0);
    EXPECT_GT(bd.DimondBoostLengthBonus, 0);
    ASSERT_EQ(bd.BoostData.size(), 8u);
    // In the shipped table the index of a boost equals the number of its power, for all eight.
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(bd.SearchBoostData(static_cast<BoostPower>(p)), p);
    const LRevard order[] = {LRevard::Magnet,    LRevard::Shield,     LRevard::SuperRun, LRevard::BoostBonus,
                             LRevard::CoinLevel, LRevard::Multiplier, LRevard::GemReward};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(bd.PickUpData[i].RewardRef, order[i]);
    EXPECT_EQ(bd.GetPickUpPower(5), 1) << "the multiplier starts at x1";
    // Rows 0 to 3 are the pick-ups that start locked at level 0, so level 1 is the first at which
    // their power counts.
    for (int i = 0; i < 4; ++i) {
        bd.PickUpData[i].CurrentLevel = 1;
        EXPECT_GT(bd.GetPickUpPower(i), 0) << "an unlocked pick-up does something";
    }
}

TEST(BoostDataTable, BrokenContentIsLoggedAndKeepsTheTables) {
    Core_BoostDataSc bd;
    ASSERT_TRUE(bd.LoadTables());
    const auto before = bd.BoostData.size();
    const float length = bd.UniversalBoostLength;
    // Three kinds of damage: empty lists, missing keys and a value of the wrong type. The first
    // has usable lengths, so it also shows that nothing is taken over from content that is refused
    // as a whole.
    const char* broken[] = {
        R"({"UniversalBoostLength": 1, "DimondBoostLengthBonus": 1, "PickUpData": [], "BoostData": []})",
        R"({"DimondBoostLengthBonus": 1})",
        R"({"UniversalBoostLength": "x", "DimondBoostLengthBonus": 1, "PickUpData": [], "BoostData": []})",
    };
    for (const char* text : broken) {
        // Without this the message of the previous text would satisfy the check for the next one.
        engine::Log::Clear();
        EXPECT_FALSE(bd.LoadTables(nlohmann::json::parse(text)));
        EXPECT_TRUE(engine::Log::Contains("BoostData")) << text;
        EXPECT_EQ(bd.BoostData.size(), before);
        EXPECT_EQ(bd.UniversalBoostLength, length);
    }
}
