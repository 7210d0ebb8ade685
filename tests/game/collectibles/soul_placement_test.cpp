/*
 * Covers the souls from the budget that pays for them to the credit for collecting them.
 * RandomCoins fills CoinsForPlasement, laying a tile spends it on a line of souls, and the pool
 * takes souls back for reuse. LastMovment and the last coins carry spacing and spin from one tile
 * to the next, so tests that lay several independent tiles reset what they depend on. The later
 * tests start a run and let time pass, because flights, the magnet and the return of passed souls
 * happen in the frame updates.
 */
#include "tests/support/RunSceneFixture.h"

#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/utils/SceneNames.h"

#include <algorithm>

using engine::Vector3;

namespace {

class SoulPlacement : public RunSceneFixture {};

std::vector<Vector3> Positions(const std::vector<Core_CoinSc*>& souls) {
    std::vector<Vector3> out;
    for (auto* s : souls)
        out.push_back(s->transform()->position());
    return out;
}

} // namespace

TEST_F(SoulPlacement, BudgetRulesOnANewTile) {
    struct Case {
        // Souls left to lay before the tile, and in budgetAfter what must remain. In lane 4 none
        // are laid, yet the budget rules still apply: 7 is topped up to 10 and kept for a later
        // tile, while 40 stays untouched.
        int budget;
        int lane;
        int laid;
        int budgetAfter;
    } cases[] = {
        {3, 1, 0, 0},    // a remainder below four is dropped
        {6, 1, 10, 0},   // topped up to a line of ten
        {7, 4, 0, 10},   // no souls on this tile, but the line of ten waits
        {40, 1, 12, 28}, // a full tile: 1.5 long at 0.12 spacing
        {40, 4, 0, 40},
    };
    for (const auto& c : cases) {
        coins->ReturnAllCoins();
        // Drops the distance carried over from the previous case, so that each tile starts a fresh
        // line. With 0.12 between souls, twelve fit on 1.5 (12 x 0.12 = 1.44), and 40 - 12 = 28
        // remain.
        coins->LastMovment = 0;
        coins->CoinsForPlasement = c.budget;
        Lay(StraightTile({0, 0, 0}, 1.5f), c.lane);
        EXPECT_EQ(static_cast<int>(ActiveSouls().size()), c.laid)
            << "budget " << c.budget << " lane " << c.lane;
        EXPECT_EQ(coins->CoinsForPlasement, c.budgetAfter) << "budget " << c.budget << " lane " << c.lane;
    }
}

TEST_F(SoulPlacement, LineKeepsItsSpacingAcrossTilesAndSitsInItsLane) {
    coins->CoinsForPlasement = 40;
    Lay(StraightTile({0, 0, 0}, 1.0f), 0);
    // The first tile has room for eight souls, the last at 0.96. The remaining 0.04 is carried
    // over, so the ninth lies 0.08 into this tile, at 1.08, and the gap stays 0.12 across the
    // seam.
    Lay(StraightTile({1.0f, 0, 0}, 1.0f), 0);
    auto pos = Positions(ActiveSouls());
    ASSERT_GE(pos.size(), 14u);
    // The gaps below are taken between neighbours, so the souls must be in order along the track.
    std::sort(pos.begin(), pos.end(), [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
    EXPECT_NEAR(pos[0].x, 0.12f, 1e-3f) << "the first soul lies a full spacing into the line";
    for (std::size_t i = 1; i < pos.size(); ++i)
        EXPECT_NEAR(pos[i].x - pos[i - 1].x, 0.12f, 2e-3f) << i;
    for (const auto& p : pos) {
        EXPECT_NEAR(p.y, 0.15f, 1e-4f);
        EXPECT_NEAR(p.z, 0.08f, 1e-4f) << "lane 0 is one lane width to the runner's left (+z)";
    }
}

TEST_F(SoulPlacement, PickUpOnlyTilesLaySoulsOnlyWhenTheyMayShare) {
    bd->PickUpData[0].CurrentLevel = 1;
    for (PickUpMod mod : {PickUpMod::PickUpOnly, PickUpMod::PickUpAndCoins}) {
        coins->ReturnAllCoins();
        // The first pass leaves the pick-up lying on its tile; it is taken away before being
        // prepared again.
        pickUp->ResRemove();
        ASSERT_TRUE(pickUp->PrepereSpawn(0));
        // Tells the tile that a prepared pick-up is waiting for a spot. Laying the tile uses it up
        // and clears the flag.
        coins->PickUpPending = true;
        auto* tile = StraightTile({0, 0, 0}, 1.5f);
        auto* spot = engine::Scene::Active()
                         ->CreateGameObject(SceneNames::TilePickUpSpawn, tile->transform())
                         ->transform();
        spot->SetLocalPosition({0.7f, 0, 0});
        tile->PickUp = true;
        tile->PickUpSpawn = spot;
        tile->PickUpMod = mod;
        // Enough for a full line, so a tile without souls is down to its mod and not to an empty
        // budget.
        coins->CoinsForPlasement = 20;
        Lay(tile, 1);
        EXPECT_FALSE(coins->PickUpPending);
        EXPECT_TRUE(pickUp->gameObject()->activeSelf());
        EXPECT_NEAR(pickUp->transform()->position().x, 0.7f, 1e-4f);
        if (mod == PickUpMod::PickUpOnly)
            EXPECT_TRUE(ActiveSouls().empty());
        else
            EXPECT_FALSE(ActiveSouls().empty());
    }
}

TEST_F(SoulPlacement, ForkContinuesOnTheRightSixTimesInTen) {
    engine::Random::InitState(7);
    int right = 0, left = 0;
    const int trials = 1000;
    for (int i = 0; i < trials; ++i) {
        coins->ReturnAllCoins();
        // Forgets the ends of the lines from the previous trial, which would otherwise carry over
        // into this one.
        coins->LastCoinL = coins->LastCoinR = nullptr;
        coins->CoinsForPlasement = 10;
        auto* fork = StraightTile({0, 0, 0}, 0.1f, 0); // too short for souls of its own
        // The left branch runs towards +z and the right one towards -z, so the sign of a soul's z
        // tells which side was chosen.
        fork->CurrentRails_SubL = {{0, 0, 0}, {0, 0, 1}};
        fork->CurrentRails_SubR = {{0, 0, 0}, {0, 0, -1}};
        Lay(fork, 1);
        bool l = false, r = false;
        for (auto* s : ActiveSouls())
            (s->transform()->position().z > 0 ? l : r) = true;
        // Exactly one flag may be set: this fails both when souls lie on both branches and when
        // none were laid.
        EXPECT_NE(l, r) << "one side only";
        right += r;
        left += l;
        // Removed at once, so that a thousand forks do not pile up in the scene.
        engine::Object::DestroyImmediate(fork->gameObject());
    }
    EXPECT_NEAR(static_cast<double>(right) / trials, 0.6, 0.05);
    EXPECT_EQ(right + left, trials);
}

TEST_F(SoulPlacement, CornerLineStartsPastTheTurnAndCarriesTheSpinOver) {
    coins->CoinsForPlasement = 0; // the corner's five souls only
    auto* corner = StraightTile({0, 0, 0}, 0.1f, 0);
    // Just the left branch has rails, so the line has a single way to go.
    corner->CurrentRails_SubL = {{0, 0, 0}, {0, 0, 1}};
    coins->CoinsForPlasement = 3; // below four: dropped, no corner line
    Lay(corner, 1);
    EXPECT_TRUE(ActiveSouls().empty());
    coins->CoinsForPlasement = 10;
    Lay(corner, 1);
    auto souls = ActiveSouls();
    ASSERT_FALSE(souls.empty());
    float nearest = 10;
    for (auto* s : souls)
        nearest = std::min(nearest, s->transform()->position().z);
    // The line begins 0.15 past the turn and its first soul lies one spacing further on, at 0.27.
    EXPECT_NEAR(nearest, 0.12f + 0.15f, 2e-3f);
    ASSERT_TRUE(coins->LastCoinL);
    // Choosing the left side makes the last soul of that branch the one the next line continues
    // from.
    coins->SelectSpin(1);
    EXPECT_EQ(coins->LastCoin, coins->LastCoinL);
}

TEST_F(SoulPlacement, SoulLevelByUpgradeAndDistance) {
    // Short sequences that are easy to follow: the first starts with 2, the second holds just 3,
    // so the level returned hints at the sequence used.
    coins->c_PatternLevel1 = {2, 3};
    coins->c_PatternLevel2 = {3};
    // The distances sit close to the steps: upgrade 1 changes between 1999 and 2001, and upgrade 5
    // is still at 2 at 1200 but gives 3 at 1501. Upgrades outside 0 to 5 give 0.
    struct Case {
        int upgrade;
        float distance;
        int level;
    } cases[] = {{0, 5000, 1}, {1, 1999, 1}, {1, 2001, 2}, {2, 1501, 2}, {3, 1001, 2}, {4, 1500, 2},
                 {4, 2001, 3}, {5, 1501, 3}, {5, 1200, 2}, {6, 3000, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        bd->PickUpData[4].CurrentLevel = c.upgrade;
        ssc->Distance.SetValue(c.distance);
        // Each call moves a sequence on, so the counters go back to the start for every case.
        coins->c_level_1Counter = coins->c_level_2Counter = 0;
        EXPECT_EQ(coins->GetCoinLevel(), c.level) << c.upgrade << " at " << c.distance;
    }
    bd->PickUpData[4].CurrentLevel = 1;
    ssc->Distance.SetValue(2500.0f);
    coins->c_level_1Counter = 0;
    EXPECT_EQ(coins->GetCoinLevel(), 2);
    EXPECT_EQ(coins->GetCoinLevel(), 3);
    EXPECT_EQ(coins->GetCoinLevel(), 2) << "the sequence wraps";
}

TEST_F(SoulPlacement, PoolReusesOldestFirstAndNeverHoldsASoulTwice) {
    // Twelve souls fill this tile exactly, so the budget ends at 0 and the pool counts below
    // involve these twelve alone.
    coins->CoinsForPlasement = 12;
    Lay(StraightTile({0, 0, 0}, 1.5f), 1);
    auto souls = ActiveSouls();
    ASSERT_EQ(souls.size(), 12u);
    coins->ReturnCoin(souls[3]);
    coins->ReturnCoin(souls[3]); // a second reason to come back must not list it twice
    coins->ReturnCoin(nullptr);
    coins->ReturnCoin(souls[5]);
    EXPECT_EQ(coins->CoinPool.size(), 2u);
    // First returned, first reused. The total stays at twelve afterwards, which shows that no new
    // soul was made while the pool had some.
    EXPECT_EQ(coins->FetchCoin(), souls[3]);
    EXPECT_EQ(coins->FetchCoin(), souls[5]);
    EXPECT_EQ(coins->AllCoins.size(), 12u);

    // Taken back in mid-flight (a resurrection returns every soul), a soul comes out at rest.
    souls[7]->PickUpAnim = true;
    souls[8]->MagnetPickAnim = true;
    coins->ReturnAllCoins();
    // Twelve fetches empty the pool, so the two souls marked as flying are certain to be among
    // those checked.
    for (int i = 0; i < 12; ++i) {
        Core_CoinSc* soul = coins->FetchCoin();
        EXPECT_FALSE(soul->PickUpAnim || soul->MagnetPickAnim);
    }
}

TEST_F(SoulPlacement, SoulsAreCollectedByTouchAndCreditedAfterTheirFlight) {
    StartRun();
    coins->CoinsForPlasement = 10;
    Lay(StraightTile({0, 0, 0}, 1.5f), 1);
    Frames(2); // the souls start
    auto souls = ActiveSouls();
    ASSERT_FALSE(souls.empty());
    souls[0]->OnTriggerEnter(nullptr);
    EXPECT_TRUE(souls[0]->PickUpAnim);
    EXPECT_EQ(sound.Sounding(sound.data->FXSounds.Pickup_Soul), 1);
    // The flight ends somewhere between 0.3 and 0.5 seconds after the touch. Souls and Boost are
    // both credited then, not at the touch.
    Seconds(0.3f);
    EXPECT_EQ(ssc->Souls.GetValue(), 0) << "credited when the flight ends";
    Seconds(0.2f);
    EXPECT_EQ(ssc->Souls.GetValue(), souls[0]->Level);
    EXPECT_FALSE(souls[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(runner->Boost, runner->SoulToBoostRate);
}

TEST_F(SoulPlacement, MagnetWidensTheTriggerAndPullsSoulsToTheRunner) {
    StartRun();
    coins->CoinsForPlasement = 10;
    Lay(StraightTile({0, 0, 0}, 1.5f), 1);
    Frames(2);
    auto souls = ActiveSouls();
    ASSERT_FALSE(souls.empty());
    auto* collider = souls[0]->GetComponent<engine::SphereCollider>();
    ASSERT_TRUE(collider);
    // Kept because the magnet replaces the radius, and this value must come back when it runs out.
    const float own = collider->radius();
    GameInfo::Coin_BoostMagnet = 5;
    Seconds(0.03f);
    EXPECT_TRUE(souls[0]->MagnetSwitch);
    EXPECT_FLOAT_EQ(collider->radius(), 2);
    // With the magnet on, the same touch starts the pull instead of the collection.
    souls[0]->OnTriggerEnter(nullptr);
    EXPECT_TRUE(souls[0]->MagnetPickAnim);
    EXPECT_FALSE(souls[0]->PickUpAnim) << "it flies to the runner first";
    // Puts the runner close to the soul, so that the pull can finish within the short wait below.
    GameInfo::CharT->SetPosition(souls[0]->transform()->position() + Vector3{0.3f, -0.11f, 0});
    runner->RunSpeed = 2.75f;
    Seconds(0.15f);
    EXPECT_FALSE(souls[0]->MagnetPickAnim);
    EXPECT_TRUE(souls[0]->PickUpAnim) << "collected on arrival";
    GameInfo::Coin_BoostMagnet = 0;
    Seconds(0.03f);
    EXPECT_FLOAT_EQ(collider->radius(), own);
}

TEST_F(SoulPlacement, PassedSoulsGoBackButAFlyingOneIsCredited) {
    StartRun();
    coins->CoinsForPlasement = 10;
    Lay(StraightTile({0, 0, 0}, 1.5f), 1);
    Frames(2);
    auto souls = ActiveSouls();
    ASSERT_GE(souls.size(), 2u);
    // One soul is touched and another left alone, so the same jump of the player shows both
    // outcomes.
    souls[0]->OnTriggerEnter(nullptr);
    player->SetPosition({5, 0, 0}); // every soul is now far behind
    Seconds(0.05f);
    EXPECT_FALSE(souls[1]->gameObject()->activeSelf());
    EXPECT_TRUE(souls[0]->gameObject()->activeSelf()) << "still flying";
    Seconds(0.5f);
    EXPECT_EQ(ssc->Souls.GetValue(), souls[0]->Level);
}

TEST_F(SoulPlacement, BudgetGrowsOnlyDuringARunOutsideTheTutorial) {
    // No session is in progress yet, so the call must add nothing.
    coins->RandomCoins();
    EXPECT_EQ(coins->CoinsForPlasement, 0);
    GameInfo::SessionInProgress = true;
    tutorial->TutorialActive = true;
    coins->RandomCoins();
    EXPECT_EQ(coins->CoinsForPlasement, 0);
    tutorial->TutorialActive = false;
    for (int i = 0; i < 200; ++i) {
        // The budget adds up over the calls, so each gain is measured against the value just
        // before it. Every one of the 200 draws must lie within 25 to 44.
        const int before = coins->CoinsForPlasement;
        coins->RandomCoins();
        const int added = coins->CoinsForPlasement - before;
        ASSERT_GE(added, 25);
        ASSERT_LE(added, 44);
    }
}
