/*
 * Follows a pick-up from preparation to its end, whether collected or passed. PrepereSpawn decides
 * if a kind may appear, stores it in Mod and parks the object out of sight; the touch handler then
 * applies the power that Mod names, and an object left behind hides itself. Tests raise
 * CurrentLevel in the shared tables first, because a kind at level 0 is refused. Random choices
 * are measured over many draws from a fixed seed.
 */
#include "tests/support/RunSceneFixture.h"

#include "engine/math/Random.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/analytics/AnalyticsSc.h"
#include "game/utils/SceneNames.h"
#include "tests/support/AnalyticsLines.h"

namespace {

class PickUps : public RunSceneFixture {};

} // namespace

TEST_F(PickUps, LockedKindsAreNeverPreparedAndGemsSixInTenOutsideTheTutorial) {
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_FALSE(pickUp->PrepereSpawn(kind)) << kind;
    // The fixed seed makes the count repeatable. Of 2000 draws about 1200 should succeed, and 1120
    // to 1280 pass.
    engine::Random::InitState(3);
    int gems = 0;
    for (int i = 0; i < 2000; ++i)
        gems += pickUp->PrepereSpawn(4);
    EXPECT_NEAR(gems / 2000.0, 0.6, 0.04);
    tutorial->TutorialActive = true;
    // Fifty successes in a row are practically impossible at six in ten, so this shows that the
    // tutorial skips the draw.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(pickUp->PrepereSpawn(4));
}

TEST_F(PickUps, PreparedPickUpWaitsParkedWithItsModel) {
    bd->PickUpData[1].CurrentLevel = 1;
    ASSERT_TRUE(pickUp->PrepereSpawn(1));
    EXPECT_EQ(pickUp->Mod, 1);
    EXPECT_FALSE(pickUp->gameObject()->activeSelf());
    // It stays inactive and far below the track until a tile gives it a place.
    EXPECT_FLOAT_EQ(pickUp->transform()->position().y, -1000);
    ASSERT_EQ(pickUp->MiniPool.size(), 5u);
    EXPECT_TRUE(pickUp->MiniPool[1]->activeSelf());
    EXPECT_EQ(pickUp->MiniPool[1]->transform()->parent(), pickUp->transform());
    for (int k : {0, 2, 3, 4})
        EXPECT_FALSE(pickUp->MiniPool[k]->activeSelf());
}

TEST_F(PickUps, SuperRunTurnsIntoBoostBonusFourTimesInFiveForASuperRunner) {
    bd->PickUpData[2].CurrentLevel = 1;
    // The switch happens inside PrepereSpawn: kind 2 is asked for and Mod comes out as 3. Row 2
    // alone is unlocked here, so the switch does not depend on the level of row 3.
    runner->ActiveBoostPowers[0] = BoostPower::InviRunBoost;
    engine::Random::InitState(11);
    int bonus = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(pickUp->PrepereSpawn(2));
        bonus += pickUp->Mod == 3;
    }
    EXPECT_NEAR(bonus / 2000.0, 0.8, 0.03);
    runner->ActiveBoostPowers[0] = BoostPower::SoulBonus;
    for (int i = 0; i < 100; ++i) {
        pickUp->PrepereSpawn(2);
        ASSERT_EQ(pickUp->Mod, 2);
    }
}

TEST_F(PickUps, EachKindAppliesItsPowerOnce) {
    StartRun();
    for (int k = 0; k < 4; ++k)
        bd->PickUpData[k].CurrentLevel = 1;
    ssc->Cur_Gems.SetValue(2);
    runner->Boost = 90;
    AnalyticsSc* analytics = testsupport::AddAnalytics(*engine::Scene::Active());
    struct Step {
        int kind;
    } steps[] = {{0}, {1}, {2}, {3}, {4}};
    int collected = 0;
    for (const auto& s : steps) {
        // Gems may lose their draw, so a refusal is accepted for kind 4; Mod is then set by hand
        // to make sure the touch applies the kind under test.
        ASSERT_TRUE(pickUp->PrepereSpawn(s.kind) || s.kind == 4);
        pickUp->Mod = s.kind;
        pickUp->gameObject()->SetActive(true);
        // Reset for each kind, so the count of 1 belongs to this touch alone.
        ssc->PickupsCollected = 0;
        pickUp->OnTriggerEnter(nullptr);
        EXPECT_EQ(ssc->PickupsCollected, 1) << s.kind;
        EXPECT_FALSE(pickUp->gameObject()->activeSelf());
        ++collected;
    }
    EXPECT_FLOAT_EQ(runner->Boost_Magnet, static_cast<float>(bd->GetPickUpPower(0)));
    EXPECT_FLOAT_EQ(runner->Boost_Shield, static_cast<float>(bd->GetPickUpPower(1)));
    EXPECT_FLOAT_EQ(runner->Boost_InviRun, static_cast<float>(bd->GetPickUpPower(2)));
    EXPECT_FLOAT_EQ(runner->Boost, 90.0f + static_cast<float>(bd->GetPickUpPower(3))) << "may pass 100";
    EXPECT_EQ(ssc->Cur_Gems.GetValue(), 3);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 0) << "the gem is saved at the run's end";
    EXPECT_EQ(testsupport::AnalyticsLines(*analytics),
              std::vector<std::string>{"GemsOperation Gems=1 Placement=Pickup Type=Recieve"});
    EXPECT_EQ(sound.Sounding(sound.data->FXSounds.PickUp), collected) << "one pick-up sound each";
}

TEST_F(PickUps, PassedPickUpIsHidden) {
    bd->PickUpData[0].CurrentLevel = 1;
    ASSERT_TRUE(pickUp->PrepereSpawn(0));
    // Preparation left it parked, so it must be placed and shown by hand. With the pick-up at x =
    // 0 it survives a runner 0.5 ahead and is hidden at 1.2.
    pickUp->transform()->SetPosition({0, 0, 0});
    pickUp->gameObject()->SetActive(true);
    player->SetPosition({0.5f, 0, 0});
    Seconds(0.05f);
    EXPECT_TRUE(pickUp->gameObject()->activeSelf());
    player->SetPosition({1.2f, 0, 0});
    Seconds(0.05f);
    EXPECT_FALSE(pickUp->gameObject()->activeSelf());
}
