/*
 * Checks what a hit does to the runner: whether it is ignored, spends a shield, causes a stumble
 * or kills, and how a death or a resurrection leaves the run. SetUp starts a run; a test then puts
 * the runner's fields into the state it needs, sends a hit through the Death routine and reads the
 * outcome from the runner, the screen, the tutorial or the sounds. What happens before the
 * routine's first pause can be read at once, while later steps need Seconds or Frames to pass
 * first.
 */
#include "tests/support/RunSceneFixture.h"

#include "game/death/ObstacleTriggerSc.h"

namespace {

class DeathRules : public RunSceneFixture {
  protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        StartRun();
    }
    void Hit(TriggerType t) { runner->StartRoutine(runner->Death(static_cast<int>(t))); }
};

} // namespace

// Each row is a fresh hit on a runner with the given protection. The order of the protections
// shows in the row with shield 5 and super run 3: the crush passes and the shield is still there,
// so super run is asked before the shield is spent.
TEST_F(DeathRules, ProtectionTable) {
    struct Case {
        const char* what;
        float shield, superRun, invulnerable;
        bool sliding;
        TriggerType type;
        bool dies;
        // Read only for rows where the runner survives; with no shield to begin with it is false
        // because Boost_Shield stays 0.
        bool shieldLeft;
    } cases[] = {
        {"shield absorbs a crush", 5, 0, 0, false, TriggerType::Crush, false, false},
        {"shield absorbs a hard crush", 5, 0, 0, false, TriggerType::HardCrush, false, false},
        {"shield does not stop a fall", 5, 0, 0, false, TriggerType::Fall, true, false},
        {"shield does not stop a rail crush", 5, 0, 0, false, TriggerType::RailCrush, true, false},
        {"sliding under keeps the shield", 5, 0, 0, true, TriggerType::Slide, false, true},
        {"not sliding spends the shield", 5, 0, 0, false, TriggerType::Slide, false, false},
        {"not sliding under a throw spends it", 5, 0, 0, false, TriggerType::SlideThrow, false, false},
        {"super run: a crush passes", 0, 3, 0, false, TriggerType::Crush, false, false},
        {"super run: a fall kills", 0, 3, 0, false, TriggerType::Fall, true, false},
        {"super run keeps the shield", 5, 3, 0, false, TriggerType::Crush, false, true},
        {"morph: a hard crush passes", 0, 0, 1, false, TriggerType::HardCrush, false, false},
        {"morph: a rail crush passes", 0, 0, 1, false, TriggerType::RailCrush, false, false},
        {"unprotected crush kills", 0, 0, 0, false, TriggerType::Crush, true, false},
        {"sliding under a slide obstacle", 0, 0, 0, true, TriggerType::Slide, false, false},
        {"back crush does nothing", 0, 0, 0, false, TriggerType::BackCrush, false, false},
    };
    for (const auto& c : cases) {
        StartRun();
        // A stumble left over from before would turn a second stumble into a death, so each row
        // begins without one.
        runner->SlipStatus = false;
        runner->Boost_Shield = c.shield;
        runner->Boost_InviRun = c.superRun;
        runner->Boost_InviStatus = c.invulnerable;
        runner->SlideSwitch = c.sliding;
        Hit(c.type);
        EXPECT_EQ(runner->Dead, c.dies) << c.what;
        if (!c.dies) {
            EXPECT_EQ(runner->Boost_Shield > 0, c.shieldLeft) << c.what;
        }
        gui->DeactivateGui();
    }
}

TEST_F(DeathRules, ImmortalAndDeadRunnersIgnoreHits) {
    runner->Immortal = true;
    Hit(TriggerType::Crush);
    EXPECT_FALSE(runner->Dead);
    runner->Immortal = false;
    runner->Dead = true;
    // Dead is already true here, so a killing hit would show nothing; a stumble would show in
    // SlipStatus if the routine went on.
    Hit(TriggerType::Slip);
    EXPECT_FALSE(runner->SlipStatus);
}

TEST_F(DeathRules, TwoStumblesKillAndTheFirstEmptiesTheMeter) {
    runner->Boost = 60;
    Hit(TriggerType::Slip);
    EXPECT_FALSE(runner->Dead);
    EXPECT_TRUE(runner->SlipStatus);
    EXPECT_EQ(runner->Boost, 0);
    // Either of the two clips may be the one played; a sum of 1 means one sounds and the other
    // does not.
    EXPECT_EQ(sound.Sounding(sound.data->CharactersSounds[0].Slip[0]) +
                  sound.Sounding(sound.data->CharactersSounds[0].Slip[1]),
              1);
    Hit(TriggerType::Slip);
    EXPECT_TRUE(runner->Dead);
    EXPECT_TRUE(runner->DropSpeed);
    // One, not two: the stumble that was survived does not count as a death.
    EXPECT_EQ(runner->DeathsByType[static_cast<int>(TriggerType::Slip)], 1);
}

TEST_F(DeathRules, StumbleInFormKeepsTheMeterAndEndsAfterItsTime) {
    runner->Boost = 80;
    // With ActiveBoostTime running, the meter stays at 80; in the test above, without it, a
    // stumble takes 60 to 0.
    runner->ActiveBoostTime = 3;
    Hit(TriggerType::Slip);
    EXPECT_EQ(runner->Boost, 80);
    Seconds(runner->SlipActiveTime + 0.1f);
    runner->UpdateSlip();
    EXPECT_FALSE(runner->SlipStatus);
    Hit(TriggerType::Slip);
    EXPECT_FALSE(runner->Dead) << "a stumble after the first one ended is a new stumble";
}

TEST_F(DeathRules, BorderBumpIsAStumbleUnlessAlreadyStumbling) {
    Hit(TriggerType::BorderCrushL);
    EXPECT_EQ(runner->ZOverride, 1);
    // The push begins at once, but the stumble comes after a pause. At 0.2 s it has begun, and by
    // 0.4 s the push is over while the stumble still lasts, which is why the second bump kills.
    Seconds(0.2f);
    EXPECT_TRUE(runner->SlipStatus);
    EXPECT_FALSE(runner->Dead);
    Seconds(0.2f);
    EXPECT_EQ(runner->ZOverride, 0);
    Hit(TriggerType::BorderCrushR);
    EXPECT_EQ(runner->ZOverride, 2);
    Seconds(0.2f);
    EXPECT_TRUE(runner->Dead);
}

TEST_F(DeathRules, ADeathDuringABorderBumpStaysADeath) {
    for (float hitAfter : {0.05f, 0.25f}) { // in the push's pause, and in the stumble's pause
        StartRun();
        Hit(TriggerType::BorderCrushL);
        Seconds(hitAfter);
        Hit(TriggerType::HardCrush);
        ASSERT_TRUE(runner->Dead);
        // Kept as a starting value because the second pass may find deaths from the first pass
        // already counted.
        const int deaths = runner->DeathsByType[static_cast<int>(TriggerType::HardCrush)];
        Seconds(0.5f);
        EXPECT_TRUE(runner->Dead) << "hit " << hitAfter << " s after the bump";
        EXPECT_EQ(runner->DeathsByType[static_cast<int>(TriggerType::HardCrush)], deaths);
        EXPECT_EQ(gui->fixVar, 1) << "the screen was asked to open once";
        runner->StartRoutine(runner->Resurrect());
        Seconds(0.5f);
    }
}

TEST_F(DeathRules, DeathClearsTheTimersAndOpensTheScreen) {
    runner->Boost_Magnet = 4;
    runner->ActiveBoostTime = 2;
    Hit(TriggerType::HardCrush);
    EXPECT_TRUE(runner->Dead);
    EXPECT_EQ(runner->RunSpeed, 0);
    EXPECT_EQ(runner->Boost_Magnet, 0);
    EXPECT_EQ(runner->ActiveBoostTime, 0);
    EXPECT_FALSE(runner->acceptInput);
    EXPECT_TRUE(gui->MenuActive);
}

TEST_F(DeathRules, TutorialDeathResurrectsAtOnceWithoutTheScreen) {
    tutorial->TutorialActive = true;
    Hit(TriggerType::Crush);
    EXPECT_FALSE(gui->MenuActive);
    EXPECT_EQ(tutorial->ScenariosRetried, 1) << "the lesson starts again";
    EXPECT_FALSE(runner->Dead) << "the resurrection starts at once";
    EXPECT_TRUE(runner->RessRoads);
    Seconds(4.1f);
    EXPECT_FALSE(runner->RessRoads);
}

TEST_F(DeathRules, ResurrectionClearsTheRunnersStateAndTakesTheSoulsBack) {
    coins->CoinsForPlasement = 10;
    // Souls must lie on the track before the death, or finding none after the resurrection would
    // say nothing.
    Lay(StraightTile({0, 0, 0}, 1.5f), 1);
    ASSERT_FALSE(ActiveSouls().empty());
    runner->Boost = 40;
    Hit(TriggerType::Slip);  // stumbling,
    runner->ZOverride = 2;   // pushed to a border
    Hit(TriggerType::Crush); // and then killed: the crash slows the body down
    ASSERT_TRUE(runner->Dead);
    ASSERT_TRUE(runner->DropSpeed);
    runner->StartRoutine(runner->Resurrect());
    Frames(2);
    EXPECT_FALSE(runner->Dead);
    EXPECT_TRUE(runner->acceptInput);
    EXPECT_FALSE(runner->SlipStatus);
    EXPECT_FALSE(runner->DropSpeed);
    EXPECT_EQ(runner->ZOverride, 0);
    EXPECT_EQ(runner->ActiveBoostTime, 0);
    EXPECT_FLOAT_EQ(runner->RunSpeed, runner->StartRunSpeed());
    EXPECT_TRUE(ActiveSouls().empty()) << "the souls of the old track go back to the pool";
    EXPECT_TRUE(runner->RessRoads);
    Seconds(4.1f);
    EXPECT_FALSE(runner->RessRoads) << "four seconds of grace";
}

TEST_F(DeathRules, ObstacleTriggerStartsDeathWithItsType) {
    auto* obstacle = engine::GameObject::Create("Obstacle")->AddComponent<ObstacleTriggerSc>();
    obstacle->MyTriggerType = TriggerType::RailCrush;
    // No collider is passed, so the kind of death can come from MyTriggerType alone.
    obstacle->OnTriggerEnter(nullptr);
    EXPECT_TRUE(runner->Dead);
    EXPECT_EQ(runner->DeathsByType[static_cast<int>(TriggerType::RailCrush)], 1);
    EXPECT_EQ(TriggerTypeFromName("SlideThrow"), TriggerType::SlideThrow);
    EXPECT_FALSE(TriggerTypeFromName("Heat"));
}
