/*
 * Checks the runner's boost meter, the timed form a full meter starts, the single powers and the
 * run speed. The tests put the runner into a state by writing its fields, call one of its methods
 * and then read the result from the runner itself or from the statistics in ssc. Time moves in two
 * separate ways: UpdateBoost takes its own step in seconds, while Seconds and Frames advance the
 * running scene. The run has to be started before anything else, because ActivateBoost grants
 * nothing outside a session.
 */
#include "tests/support/RunSceneFixture.h"

#include "game/characters/Core_CharacteReaderSc.h"
#include "game/utils/SceneNames.h"

namespace {

// Pins the two length settings before the run starts, so expected times can be worked out by hand:
// a timed power lasts 10 s plus 1.5 s for each booster level, which makes 13 s at level 2.
class Boosts : public RunSceneFixture {
  protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        bd->UniversalBoostLength = 10;
        bd->DimondBoostLengthBonus = 1.5f;
        StartRun();
    }
};

} // namespace

TEST_F(Boosts, MeterIsCappedAtExactlyFullAndOnlyAFullMeterMorphs) {
    runner->Boost = 99.99f;
    runner->ActivateBoost();
    EXPECT_EQ(runner->ActiveBoostTime, 0);
    EXPECT_EQ(runner->FormsStarted, 0);
    // The pickup would carry 99.99 past the top, so an exact 100 shows that the meter is clamped
    // and not merely filled.
    runner->CoinPickUp(3);
    EXPECT_EQ(runner->Boost, 100.0f);
    EXPECT_EQ(ssc->Souls.GetValue(), 3) << "the soul's value counts, the meter gains the same for any soul";
    EXPECT_EQ(ssc->SoulFrame, 3);
    // One filled slot is enough for a timed form. With no level set, the form gets the plain 10 s,
    // and the start time keeps that full length while the remaining time counts down.
    runner->ActiveBoostPowers = {BoostPower::ShieldBoost, BoostPower::None, BoostPower::None,
                                 BoostPower::None};
    runner->ActivateBoost();
    EXPECT_EQ(runner->FormsStarted, 1);
    EXPECT_FLOAT_EQ(runner->Boost_InviStatus, 2);
    EXPECT_FLOAT_EQ(runner->ActiveBoostTime, 10);
    EXPECT_FLOAT_EQ(runner->ActiveBoostStartTime, 10);
}

TEST_F(Boosts, FormPowersGrowWithTheGemBoosterLevel) {
    runner->ActiveBoostLevel = 2;
    runner->Boost = 100;
    runner->ActiveBoostPowers = {BoostPower::ShieldBoost, BoostPower::SoulBonus, BoostPower::MagnetBoost,
                                 BoostPower::BoostRecharge};
    runner->ActivateBoost();
    EXPECT_FLOAT_EQ(runner->Boost_Shield, 10 + 2 * 1.5f);
    EXPECT_FLOAT_EQ(runner->Boost_Magnet, 10 + 2 * 1.5f);
    EXPECT_EQ(runner->Boost_SoulBonus, 20 + 14); // floor(10 / 0.5) + 7 x 2 ticks
    // Level 2 gives 35, against the 25 that the run-out test gets without setting a level.
    EXPECT_EQ(runner->Boost_BoostRecharge, 35);
    EXPECT_FLOAT_EQ(runner->ActiveBoostTime, 13) << "the longest power sets the form's length";
    EXPECT_EQ(ssc->ShieldUse, 1);
}

TEST_F(Boosts, FormRunsOutAndTheMeterRestartsAtTheRecharge) {
    runner->Boost = 100;
    runner->ActiveBoostPowers = {BoostPower::BoostRecharge, BoostPower::None, BoostPower::None,
                                 BoostPower::None};
    runner->ActivateBoost();
    // Half of the 10 s form has passed, so half of the meter is left.
    runner->UpdateBoost(5);
    EXPECT_NEAR(runner->Boost, 50, 1e-3f) << "the meter empties as the form runs out";
    // The steps add up to 10.5 s, half a second more than the form has. The remaining time must
    // stop at exactly 0, and the stored recharge moves into the meter and is cleared, so it cannot
    // be paid twice.
    runner->UpdateBoost(5.5f);
    EXPECT_EQ(runner->ActiveBoostTime, 0);
    EXPECT_FLOAT_EQ(runner->Boost, 25);
    EXPECT_EQ(runner->Boost_BoostRecharge, 0);
    EXPECT_EQ(sound.Sounding(sound.data->CharactersSounds[0].Morph), 2) << "at the start and at the end";
}

TEST_F(Boosts, EmptySlotsOnlyMorphSoundAndInvulnerability) {
    runner->Boost = 100;
    // With no power in the slots there is no length to run for, so the form time stays 0 and the
    // meter is not spent.
    runner->ActivateBoost();
    EXPECT_EQ(sound.Sounding(sound.data->CharactersSounds[0].Morph), 1);
    EXPECT_FLOAT_EQ(runner->Boost_InviStatus, 2);
    EXPECT_EQ(runner->ActiveBoostTime, 0);
    EXPECT_EQ(runner->Boost, 100);
    GameInfo::SessionInProgress = false;
    // Cleared by hand, because the 2 left from the first call would hide whether the second one
    // granted anything.
    runner->Boost_InviStatus = 0;
    runner->ActivateBoost();
    EXPECT_EQ(runner->Boost_InviStatus, 0) << "no form outside a run";
}

TEST_F(Boosts, SoulAndScoreBonusTickEveryHalfSecondWhileAlive) {
    runner->Boost_AddSoulBonus(2);
    runner->Boost_AddScoreBonus(1);
    Seconds(0.45f);
    // The step of 0 shows that ticks follow the game clock and not the argument. At 0.45 s none is
    // due; 0.1 s later the half-second mark has passed and both bonuses pay.
    runner->UpdateBoost(0);
    EXPECT_EQ(ssc->Souls.GetValue(), 0);
    Seconds(0.1f);
    runner->UpdateBoost(0);
    EXPECT_EQ(ssc->Souls.GetValue(), 6);
    EXPECT_FLOAT_EQ(ssc->Bonus, 30);
    runner->Dead = true;
    // The wait is longer than one tick period, so the unchanged count is due to Dead and not to a
    // tick that has yet to come.
    Seconds(0.6f);
    runner->UpdateBoost(0);
    EXPECT_EQ(ssc->Souls.GetValue(), 6) << "a dead runner earns no ticks";
}

TEST_F(Boosts, SuperRunDrivesTowardsItsSpeedAndReturnsToTheOldOne) {
    runner->RunSpeed = 3;
    // The first call stores the current speed of 3 as the one to return to; both durations add up
    // to 6 s.
    runner->Boost_AddInviRun(4);
    runner->Boost_AddInviRun(2); // a second one extends without changing the speed to return to
    EXPECT_FLOAT_EQ(runner->Boost_OriginSpeed, 3);
    EXPECT_FLOAT_EQ(runner->Boost_InviRun, 6);
    // 230 frames are about 3.8 s, still inside the 6 s super run.
    for (int i = 0; i < 60 * 4 - 10; ++i)
        runner->UpdateBoost(1.0f / 60);
    EXPECT_GT(runner->RunSpeed, 4.9f);
    // 132 more frames bring the total to 362, about 6.03 s, just past the end.
    for (int i = 0; i < 60 * 2 + 12; ++i)
        runner->UpdateBoost(1.0f / 60);
    EXPECT_EQ(runner->Boost_InviRun, 0);
    EXPECT_FLOAT_EQ(runner->RunSpeed, 3);
}

TEST_F(Boosts, SpeedDropNeverGoesBelowTheStartSpeed) {
    // A constant curve makes the drop simple to follow: the argument is multiplied by 2, so 0.3
    // takes 0.6 off a speed of 4 and leaves 3.4.
    runner->SpeedSlowmoDecrease = engine::AnimationCurve::Constant(0, 10, 2);
    const float start = runner->StartRunSpeed();
    runner->RunSpeed = 4;
    runner->Boost_SpeedDrop(0.3f);
    EXPECT_FLOAT_EQ(runner->RunSpeed, 3.4f);
    EXPECT_FLOAT_EQ(runner->Boost_OriginSpeed, 3.4f);
    // A drop of 10 would make the speed negative, so the start speed acts as the floor.
    runner->Boost_SpeedDrop(5);
    EXPECT_FLOAT_EQ(runner->RunSpeed, start);
    runner->RunSpeed = 4;
    runner->Boost_InviRun = 3;
    // One above the floor leaves room for the first drop of 0.5, while the next one, of 2, has to
    // be clamped.
    runner->Boost_OriginSpeed = start + 1;
    runner->Boost_SpeedDrop(0.25f);
    EXPECT_FLOAT_EQ(runner->RunSpeed, 4) << "during a super run the drop waits for its end";
    EXPECT_FLOAT_EQ(runner->Boost_OriginSpeed, start + 0.5f);
    runner->Boost_SpeedDrop(1);
    EXPECT_FLOAT_EQ(runner->Boost_OriginSpeed, start) << "the super run does not end below the start speed";
}

TEST_F(Boosts, StartSpeedByLevelAndCornerGain) {
    EXPECT_FLOAT_EQ(runner->StartRunSpeed(), 2.25f);
    // The new level counts at the next call without restarting the run, so the start speed is
    // worked out from the saved key each time.
    SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(3));
    EXPECT_FLOAT_EQ(runner->StartRunSpeed(), 2.75f);
    runner->RunSpeed = 2.25f;
    // The gain depends on the current speed, so it has to be read before IncreaseSpeed changes
    // that speed.
    const float gain = runner->SpeedIncreaseFactor.Evaluate(2.25f);
    EXPECT_GT(gain, 0) << "the shipped curve speeds the runner up at corners";
    runner->IncreaseSpeed();
    EXPECT_FLOAT_EQ(runner->RunSpeed, 2.25f + gain);
}

TEST_F(Boosts, ShippedSpeedCurveClimbsForMinutesThenPlateaus) {
    // A corner about every 6 s.
    float speed = 2.75f;
    // Ten corners of 6 s make a minute, so index 0 holds the speed after the first minute and the
    // last entry the speed after the tenth.
    std::vector<float> perMinute;
    for (int corner = 1; corner <= 100; ++corner) {
        speed += runner->SpeedIncreaseFactor.Evaluate(speed);
        if (corner % 10 == 0) perMinute.push_back(speed);
    }
    EXPECT_LT(perMinute[0], 3.6f) << "after one minute";
    EXPECT_GT(perMinute[2], perMinute[1]);
    EXPECT_GT(perMinute[3], perMinute[2]) << "still climbing after four minutes";
    EXPECT_LE(perMinute.back(), 5.0f);
    EXPECT_NEAR(perMinute.back(), perMinute[perMinute.size() - 2], 0.05f) << "plateau";
}

TEST_F(Boosts, TaskTrackingMirrorsTheRunnerForOneFrame) {
    runner->Boost_Magnet = 1;
    runner->SlideSwitch = true;
    runner->CurrentBiome = 3;
    runner->ActiveBoostLevel = 2;
    // The fixture's reader (the sound manager reads the character's sound group from it too).
    auto* reader = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    ASSERT_NE(reader, nullptr);
    reader->ActiveChar = 3;
    runner->SendTaskTrackerData();
    EXPECT_EQ(ssc->ActiveCharacter, 3) << "the running character comes from the character reader";
    EXPECT_TRUE(ssc->isMagnet);
    EXPECT_FALSE(ssc->isShild);
    EXPECT_TRUE(ssc->isSliding);
    EXPECT_EQ(ssc->CurrentBiome, 3);
    EXPECT_EQ(ssc->GemBoostEnchanter, 2);
    // The flags were set by hand-calling SendTaskTrackerData; a single frame is enough to lose
    // them, so they must be sent again in each frame that needs them.
    Frames(1);
    EXPECT_FALSE(ssc->isMagnet) << "the statistics clear the power flags after each frame";
}

TEST_F(Boosts, KeyFMorphsAndEndsTheForm) {
    runner->ActiveBoostPowers[0] = BoostPower::MagnetBoost;
    // The test does not fill the meter first, yet the shortcut starts a form.
    runner->MorphShortcut(true);
    EXPECT_EQ(runner->FormsStarted, 1);
    EXPECT_GT(runner->ActiveBoostTime, 1);
    runner->Boost = 100;
    // During a form the same key cuts the remaining time to 1 s and leaves the normal countdown to
    // finish it, even with a full meter.
    runner->MorphShortcut(true);
    EXPECT_EQ(runner->ActiveBoostTime, 1);
}

TEST_F(Boosts, ControlsReachTheRunnerByMessage) {
    // The method is found by its name, so renaming it breaks the call without a compile error.
    // std::any keeps the exact type of its value: 5.0f is stored as a float, a plain 5 would be an
    // int.
    runner->gameObject()->SendMessage("Boost_AddShield", std::any(5.0f));
    runner->gameObject()->SendMessage("Boost_AddMagnet", std::any(5.0f));
    EXPECT_FLOAT_EQ(runner->Boost_Shield, 5);
    EXPECT_FLOAT_EQ(runner->Boost_Magnet, 5);
    runner->Boost = 100;
    runner->gameObject()->SendMessage("ActivateBoost");
    EXPECT_EQ(runner->FormsStarted, 1);
}
