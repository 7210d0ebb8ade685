// The HUD in the game's own scene: the resurrection screen a death opens and the morph button, both
// clicked the way a player (or the program's bot) does it: a touch at the button's screen point
// as the HUD camera projects it.
#include "tests/support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/bot/InputFeed.h"
#include "game/challenge/ChallengeController.h"
#include "game/collectibles/BoostPower.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/death/TriggerType.h"
#include "game/hud/Core_GuiControlSc.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/BlendControlSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/progression/SavePreset.h"
#include "game/scenery/ShaderWarmUpSc.h"
#include "game/services/Notification.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;

namespace {

// Adds the steps the HUD tests share to the full game scene. A death goes through the controller's
// own routine, as in play, and the screen is judged by its root object as well as by its flags.
class GameGuiScene : public GameSceneFixture {
  protected:
    // Does not check whether the runner is already dead, so a test can call it twice to imitate a
    // second hit.
    void Die() {
        cc->StartRoutine(cc->Death(static_cast<int>(TriggerType::HardCrush)));
        Frames(1);
    }
    Menu_BtnSc* Button(const char* name) {
        GameObject* go = GameObject::FindIncludingInactive(name);
        return go ? go->GetComponent<Menu_BtnSc>() : nullptr;
    }
    // A missing root counts as hidden.
    bool RootShown() const { return screen->trRoot && screen->trRoot->gameObject()->activeSelf(); }
};

TEST_F(GameGuiScene, TheHudCameraIsOnOnlyDuringARun) {
    // The camera component is switched, not its object, so the pointer taken here serves before,
    // during and after the run.
    auto* cam = GameObject::Find(SceneNames::GuiCamera)->GetComponent<engine::Camera>();
    EXPECT_FALSE(cam->enabled());
    StartRun();
    EXPECT_TRUE(cam->enabled());
    sc->DeactivateSession(true);
    EXPECT_FALSE(cam->enabled());
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(GameGuiScene, ADeathOpensTheScreenOnceAndTappingRessBtnResurrectsForItsPrice) {
    // The first resurrection of a run costs one gem, so two of these three remain.
    sc->SST->Cur_Gems.SetValue(3);
    StartRun();
    EXPECT_FALSE(RootShown());
    Die();
    ASSERT_TRUE(cc->Dead);
    ASSERT_TRUE(screen->MenuActive);
    EXPECT_TRUE(RootShown());
    EXPECT_FALSE(GameObject::FindIncludingInactive(SceneNames::GuiPartPauseBtn)->activeSelf());
    Seconds(2);
    // Opening the screen again would put the countdown back to its start, above this value. A
    // countdown that simply goes on falls below it.
    const float left = screen->ressTimer;
    Die(); // a second hit while dead does not open it again
    EXPECT_LT(screen->ressTimer, left);

    // The gem is taken and the screen closes at the tap, well before the runner is alive again.
    Tap(SceneNames::RessBtn);
    EXPECT_FALSE(screen->MenuActive);
    EXPECT_FALSE(RootShown());
    EXPECT_EQ(sc->SST->Cur_Gems.GetValue(), 2);
    EXPECT_EQ(sc->SST->Ressurections, 1);
    Seconds(1);
    EXPECT_TRUE(cc->Dead); // the body's resurrection dissolve holds the runner for 2 s
    // One second and 1.2 s more make 2.2 s, just past the two seconds of the dissolve.
    Seconds(1.2f);
    EXPECT_FALSE(cc->Dead);
    EXPECT_TRUE(GameInfo::SessionInProgress);
    // A resurrection continues the same run, so no run has ended.
    EXPECT_EQ(sc->RunsEnded(), 0);
}

TEST_F(GameGuiScene, TappingRessBtnWithoutEnoughGemsKeepsTheScreen) {
    sc->SST->Cur_Gems.SetValue(0);
    StartRun();
    Die();
    Tap(SceneNames::RessBtn);
    EXPECT_TRUE(screen->MenuActive);
    EXPECT_TRUE(cc->Dead);
}

TEST_F(GameGuiScene, TheCountdownEndsTheRunAndSkipEndsItAtOnce) {
    StartRun();
    Die();
    // 9.5 s and then one more second lie on either side of the ten-second countdown.
    Seconds(9.5f);
    EXPECT_TRUE(GameInfo::SessionInProgress);
    Seconds(1);
    EXPECT_FALSE(GameInfo::SessionInProgress);
    EXPECT_EQ(sc->RunsEnded(), 1);
    EXPECT_FALSE(RootShown());
    EXPECT_EQ(sc->MM->commercialCalls, 1) << "the run end asks the menu for an interstitial";
    auto* blend = GameObject::Find(SceneNames::BlendControl)->GetComponent<BlendControlSc>();
    EXPECT_EQ(blend->splashIns, 1) << "the blend screen covers the way back to the menu";

    // The counters are not reset between runs, so the second end brings them to 2.
    StartRun();
    Die();
    Tap(SceneNames::SkipBtn);
    // Skipping ends the run after half a second, not in the frame of the tap; 0.6 s covers that
    // delay.
    Seconds(0.6f);
    EXPECT_FALSE(GameInfo::SessionInProgress);
    EXPECT_EQ(sc->RunsEnded(), 2);
    EXPECT_EQ(blend->splashIns, 2);
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(GameGuiScene, TheMorphButtonIgnoresTapsBelowAFullMeterAndMorphsAtOne) {
    cc->Immortal = true;
    StartRun();
    cc->ActiveBoostPowers[0] = BoostPower::ShieldBoost; // the form lasts as long as its powers
    auto* plate = GameObject::FindIncludingInactive(SceneNames::MorphBtn)
                      ->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(plate, nullptr);
    // In viewport coordinates x and y from 0 to 1 lie on the screen, and z is the distance in
    // front of the camera. A button outside that range could not be tapped.
    const engine::Vector3 v = GameObject::Find(SceneNames::GuiCamera)
                                  ->GetComponent<engine::Camera>()
                                  ->WorldToViewportPoint(plate->transform()->position());
    EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0.3f) << "in the HUD camera's view";
    // The meter is written again before each frame, so that nothing the run adds or takes away
    // moves it from just below full.
    for (int i = 0; i < 60; ++i) {
        cc->Boost = 99.99f;
        Frames(1);
    }
    EXPECT_LT(hud->mb_anim, 0.01f);
    EXPECT_FALSE(plate->enabled()) << "hidden below a full meter";
    cc->Boost = 99.99f;
    // The tap lands on the button's place even though its plate is hidden, so this checks that the
    // button itself refuses, not merely that it is invisible.
    Tap(SceneNames::MorphBtn);
    EXPECT_EQ(cc->FormsStarted, 0);

    cc->Boost = Core_CharacterBoosts::FullMeter;
    // The button is animated in, so it needs time after the meter fills before mb_anim comes near
    // 1.
    Seconds(1);
    EXPECT_GT(hud->mb_anim, 0.9f);
    EXPECT_TRUE(plate->enabled());
    EXPECT_TRUE(hud->mb_sc->enabled());
    Tap(SceneNames::MorphBtn);
    EXPECT_EQ(cc->FormsStarted, 1);
    EXPECT_GT(cc->ActiveBoostTime, 0);
    Seconds(1);
    EXPECT_LT(hud->mb_anim, 0.01f) << "gone while morphed";
    EXPECT_FALSE(plate->enabled());
}

} // namespace

namespace {

using Hud = Core_GuiControlSc;

// On the first line each word brings its leading space into the count, so "aa bb" counts as 6: it
// fits a length of 6 but not 5. On later lines the first word has no such space, and "bb cc" fits
// in 5. A word longer than the length stays whole.
TEST(HudWordWrap, LinesCountTheFirstLinesLeadingSpaceAndStopAtTheLimit) {
    // With a limit of one, "aa bb cc dd" stops at the break after "aa bb" and keeps that break,
    // while "aa bb cc" still gets its last word because no more words follow. A limit of 0 gives
    // an empty text.
    struct Case {
        const char* input;
        int length, maxline; // maxline < 0: no limit
        const char* wrapped;
    } cases[] = {
        {"aa bb cc", 6, -1, "aa bb\ncc"},
        {"aa bb cc", 5, -1, "aa\nbb cc"},
        {"aa bb cc", 1, -1, "aa\nbb\ncc"},
        {"", 5, -1, ""},
        {"aa bb cc dd", 6, 1, "aa bb\n"},
        {"aa bb cc", 6, 1, "aa bb\ncc"},
        {"abcdefgh xx", 6, 1, ""},
        {"abcdefgh", 6, 1, "abcdefgh"}, // the words ran out before the limit was checked
        {"aa bb", 6, 0, ""},
    };
    for (const Case& c : cases) {
        const std::string got = c.maxline < 0 ? Hud::ResolveTextSize(c.input, c.length)
                                              : Hud::ResolveTextSizeWithMax(c.input, c.length, c.maxline);
        EXPECT_EQ(got, c.wrapped) << '"' << c.input << "\" length " << c.length << " max " << c.maxline;
    }
}

} // namespace

namespace {

// Tests what the HUD displays by setting the session's numbers directly and reading the texts,
// flags and renderers after a frame.
class HudDisplays : public GameGuiScene {
  protected:
    // The panel shows whole metres, so 89.5 reads as 89. The half metre keeps the value away from
    // the edge, where a small movement during the frame could change the number shown.
    void AtDistance(float d) {
        sc->SST->Distance.SetValue(d + 0.5f);
        Frames(1);
    }
    // The lookup includes inactive objects because the panel hides the texts it is not using.
    engine::TextMesh* Text(const char* name) {
        return GameObject::FindIncludingInactive(name)->GetComponent<engine::TextMesh>();
    }
};

TEST_F(HudDisplays, TheDistancePanelCountsUpToEachCheckpointPulsesAndMovesOn) {
    cc->Immortal = true;
    StartRun();
    // Replaces the checkpoints of the scene, so that the distances below are known.
    hud->dm_Checkpoints = {100, 250};
    AtDistance(80);
    EXPECT_FALSE(hud->dm_Active) << "12 m or more before the checkpoint";
    // 89 is 11 m before the checkpoint and inside the 12 m window; 80 was still 20 m away.
    AtDistance(89);
    EXPECT_TRUE(hud->dm_Active);
    EXPECT_EQ(hud->db_displayValue, 89);
    EXPECT_FALSE(hud->db_Accent);
    // Goes through each metre with a frame of its own, as the panel would see them in a run.
    for (int d = 90; d <= 100; ++d)
        AtDistance(static_cast<float>(d));
    EXPECT_EQ(hud->db_displayValue, 100);
    EXPECT_TRUE(hud->db_Accent) << "pulses on reaching it";
    EXPECT_GT(hud->db_AccentValue, 0.9f);
    for (int i = 0; i < 60; ++i) // the panel slides in while the runner is held at 100 m
        AtDistance(100);
    EXPECT_EQ(Text(SceneNames::DistanceText)->text, "100m");
    // Up to 5 m past a checkpoint the panel holds its number. At 6 m past, here 106, the next
    // checkpoint takes over.
    for (int d = 101; d <= 105; ++d)
        AtDistance(static_cast<float>(d));
    EXPECT_EQ(hud->db_displayValue, 100) << "stays at the checkpoint";
    EXPECT_EQ(hud->NextCheckpoint(), 100);
    AtDistance(106);
    EXPECT_EQ(hud->NextCheckpoint(), 250);
    AtDistance(107);
    EXPECT_FALSE(hud->dm_Active) << "hidden until 12 m before the next one";
    // 240 is 10 m before 250, so the panel is back.
    AtDistance(240);
    EXPECT_TRUE(hud->dm_Active);
    // Six metres past the last checkpoint in the list. From here on the next one is a multiple of
    // 1000, and each is passed in the same way: 1006 moves on to 2000.
    AtDistance(256);
    const int after[] = {1000, 2000, 3000};
    for (int expected : after) {
        EXPECT_EQ(hud->NextCheckpoint(), expected);
        AtDistance(static_cast<float>(expected + 6));
    }
}

TEST_F(HudDisplays, WhileTheResurrectionOfferIsOpenThePanelShowsTheGemCount) {
    sc->SST->Cur_Gems.SetValue(7);
    StartRun();
    // The single checkpoint is far ahead, so the distance cannot be what opens the panel; an
    // active panel must come from the offer.
    hud->dm_Checkpoints = {1000};
    Die();
    // Gives the HUD a frame with the offer already open, so that it can switch the panel over to
    // the gems.
    Frames(1);
    EXPECT_TRUE(hud->dm_Active);
    EXPECT_TRUE(GameObject::FindIncludingInactive(SceneNames::GemText)->activeSelf());
    EXPECT_TRUE(GameObject::FindIncludingInactive(SceneNames::GemPlane)->activeSelf());
    EXPECT_FALSE(GameObject::FindIncludingInactive(SceneNames::DistanceText)->activeSelf());
    EXPECT_EQ(Text(SceneNames::GemText)->text, "7");
    Tap(SceneNames::RessBtn); // pays one gem and closes the offer
    Frames(1);
    EXPECT_FALSE(screen->MenuActive);
    EXPECT_FALSE(hud->dm_Active);
}

TEST_F(HudDisplays, ScoreAndSoulsAreShownWithABackplateForTheDigitCount) {
    cc->Immortal = true;
    StartRun();
    // Lets the run earn some score, so that the text is not compared with a bare zero.
    Seconds(1);
    ASSERT_GT(sc->SST->ScoreSum.GetValue(), 0);
    EXPECT_EQ(Text(SceneNames::ScoreText)->text, std::to_string(sc->SST->ScoreSum.GetValue()));
    EXPECT_EQ(Text(SceneNames::SoulsText)->text, std::to_string(sc->SST->Souls.GetValue()));
    auto* plate = GameObject::Find("ScoreBackplate")->GetComponent<engine::MeshFilter>();
    EXPECT_EQ(plate->sharedMesh, hud->ScoreDisplayEl[0]) << "a short score takes the first backplate";
    // Up to six digits share the first backplate, and seven, eight and nine each have their own.
    // Ten digits go back to the first.
    const struct { int length, backplate; } table[] = {{1, 0}, {6, 0}, {7, 1}, {8, 2}, {9, 3}, {10, 0}};
    for (const auto& row : table) {
        // Takes the number of digits, not the score. No frame passes before the checks, so the
        // HUD's own update cannot replace the result.
        hud->UpdateScoreDisplay(row.length);
        EXPECT_EQ(hud->ScoreDisplayCurrent, row.backplate) << row.length << " digits";
        EXPECT_EQ(plate->sharedMesh, hud->ScoreDisplayEl[row.backplate]) << row.length << " digits";
    }
}

TEST_F(HudDisplays, CollectedSoulsFlyToTheSoulCounter) {
    StartRun();
    auto* cam = GameObject::Find(SceneNames::GuiCamera)->GetComponent<engine::Camera>();
    // The target is held in viewport coordinates, so it is compared with the counter's position as
    // the HUD camera projects it and not with a world position.
    const engine::Vector3 target = GameInfo::Coin_CoinAnimTrg;
    EXPECT_EQ(target.z, 1);
    const engine::Vector3 souls =
        cam->WorldToViewportPoint(GameObject::Find(SceneNames::SoulsText)->transform()->position());
    EXPECT_NEAR(target.x, souls.x, 0.1f);
    EXPECT_NEAR(target.y, souls.y, 0.05f);
    EXPECT_GT(target.y, 0.8f) << "the counter is at the top of the screen";
}

TEST_F(HudDisplays, APowerIconShowsWhileItsTimeLastsAndBlinksInTheLastTwoSeconds) {
    cc->Immortal = true;
    StartRun();
    auto* shield =
        GameObject::FindIncludingInactive(SceneNames::GuiShieldIcon)->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(shield->enabled());
    cc->Boost_Shield = 5;
    Frames(1);
    EXPECT_TRUE(shield->enabled());
    int toggles = 0;
    // The icon was just seen enabled, so the first change counted is the first time it goes off.
    bool last = true;
    for (int i = 0; i < 60; ++i) { // the last second
        // Held at 1.5 s, inside the last two seconds, so the blinking goes on through all 60
        // frames. One second at 0.1 s a phase gives about ten changes, and the bounds allow two
        // either way.
        cc->Boost_Shield = 1.5f;
        Frames(1);
        if (shield->enabled() != last) ++toggles;
        last = shield->enabled();
    }
    EXPECT_GE(toggles, 8) << "on and off for 0.1 s each";
    EXPECT_LE(toggles, 12);
    cc->Boost_Shield = 0;
    Frames(2);
    EXPECT_FALSE(shield->enabled());
}

TEST_F(HudDisplays, ABannerThatIsShowingMakesTheNextObjectiveWaitFourAndAHalfSeconds) {
    StartRun();
    ASSERT_NE(hud->od_root, nullptr);
    // The first call takes the banner and returns true. A call while it is busy returns false and
    // is not queued: the same objective is accepted later only because it is asked for again.
    EXPECT_TRUE(hud->DisplayObjectiveComplition(0));
    EXPECT_FALSE(hud->DisplayObjectiveComplition(1)) << "busy";
    Seconds(1);
    EXPECT_TRUE(hud->od_root->activeSelf());
    // 4.3 s in total, still inside the 4.5 s of the banner; the next 0.3 s bring it to 4.6.
    Seconds(3.3f);
    EXPECT_FALSE(hud->DisplayObjectiveComplition(1)) << "still fading out";
    Seconds(0.3f);
    EXPECT_TRUE(hud->DisplayObjectiveComplition(1));
}

TEST_F(HudDisplays, TwoObjectivesCompletedOnOneFrameAreAnnouncedOneAfterTheOther) {
    cc->Immortal = true;
    StartRun();
    Core_ObjectiveTrackerSc* ot = hud->OT;
    ASSERT_NE(ot, nullptr);
    std::vector<int> done;
    // Looks for two objectives that filling the counter completes, passing over empty slots and
    // those already done. The status is asked again afterwards, since a full counter need not
    // complete each kind.
    for (int i = 0; i < 3 && done.size() < 2; ++i) {
        auto task = ot->GetCurrentObjective(i);
        if (!task || ot->GetObjectiveStatus(i)) continue;
        // Changes the tracker's own objective, and no frame passes within the loop, so the HUD
        // finds both completed at once.
        task->counter = task->limmit;
        if (ot->GetObjectiveStatus(i)) done.push_back(i);
    }
    ASSERT_EQ(done.size(), 2u) << "two objectives that a full counter completes";
    // Wraps the message with 20 characters and a limit of 2, so it can be compared with the
    // banner's text as shown.
    auto wrapped = [&](int i) {
        return Hud::ResolveTextSizeWithMax(ot->GetCurrentObjective(i)->GetMainMessageOnly(), 20, 2);
    };
    Frames(3); // each objective is polled every third frame
    ASSERT_NE(hud->CountedObjectives[done[0]], hud->CountedObjectives[done[1]]) << "one banner at a time";
    // Which one is polled first is not fixed here, so the test takes the one already counted as
    // first.
    const int first = hud->CountedObjectives[done[0]] ? done[0] : done[1];
    const int second = first == done[0] ? done[1] : done[0];
    EXPECT_EQ(hud->od_dicrText->text, wrapped(first));
    // The first banner began within the three frames above, so 4.4 s more ends just before its 4.5
    // s are up. The following 0.2 s also cover the wait of up to three frames for the next poll.
    Seconds(4.4f);
    EXPECT_FALSE(hud->CountedObjectives[second]) << "waits for the first banner";
    Seconds(0.2f);
    EXPECT_TRUE(hud->CountedObjectives[second]);
    EXPECT_EQ(hud->od_dicrText->text, wrapped(second));
    // Outlasts the second banner as well, after which the lock must be free for another objective.
    Seconds(6);
    EXPECT_FALSE(hud->od_root->activeSelf()) << "faded out";
    EXPECT_FALSE(hud->od_functionLock);
}

TEST_F(HudDisplays, TheBoostIconsOfTheRunAreCopiedUnderTheirRootAndGoWithTheRun) {
    GameObject* root = GameObject::FindIncludingInactive(SceneNames::BoostRoot);
    cc->Immortal = true;
    StartRun();
    // Empty slots hold None and are not counted. The count then picks the icon set by name: with
    // two powers the copy must contain the prefix followed by 2.
    int powers = 0;
    for (BoostPower p : cc->ActiveBoostPowers)
        if (p != BoostPower::None) ++powers;
    ASSERT_GE(powers, 1) << "slot 0 holds the character's own power";
    // One child means that one set of icons was copied, whatever the number of powers.
    ASSERT_EQ(root->transform()->childCount(), 1);
    EXPECT_NE(root->transform()->GetChild(0)->Find(SceneNames::BoostIconPrefix + std::to_string(powers)),
              nullptr);
    sc->DeactivateSession(true);
    // Gives the removal of the copied icons a frame to take effect before the children are
    // counted.
    Frames(1);
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

} // namespace
