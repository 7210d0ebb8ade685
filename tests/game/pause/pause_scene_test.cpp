// The pause of a run in the game scene: the pause button, Escape and a lost focus stop time and open
// the pause screen; resuming waits a second of real time; quitting asks first; the morph lesson.
#include "tests/support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/death/TriggerType.h"
#include "game/levels/Menu_ObjectiveDisplaySc.h"
#include "game/pause/TempPauseBtn.h"
#include "game/sound/Sound.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;

namespace {

// Fixture that puts each test into a live run with the run's pause component at hand. Tests reach
// it by taps and keys, or call its methods directly where the trigger is an outside event such as
// a lost focus or a finished video.
class PauseScene : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // An ASSERT that fails in the base set-up only returns from that function, so without this
        // check the lookups below would run on a half-built scene.
        if (HasFatalFailure()) return;
        pause = GameObject::Find(SceneNames::GameGui)->GetComponent<TempPauseBtn>();
        ASSERT_NE(pause, nullptr);
        StartRun();
    }
    // Relies on Find returning null for an object that is hidden, so a null back plate means the
    // pause screen is closed.
    bool ScreenShown() { return GameObject::Find(SceneNames::PauseBackPlate) != nullptr; }
    // Press and release get a frame each, so two calls in a row count as two separate key presses.
    void Escape() {
        feed.Key(engine::KeyCode::Escape, true);
        Frames(1);
        feed.Key(engine::KeyCode::Escape, false);
        Frames(1);
    }
    TempPauseBtn* pause = nullptr;
};

TEST_F(PauseScene, ThePauseButtonStopsTimeAndResumeReleasesItAfterASecondOfRealTime) {
    Seconds(1);
    Tap(SceneNames::PauseBtn);
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(GameObject::Find(SceneNames::PauseBtn), nullptr) << "the pause button hides while paused";
    Seconds(0.5f);
    EXPECT_EQ(GameInfo::TimeFlow, 0.0f) << "time ramps down and snaps to 0";
    const float frozenAt = engine::Time::time();
    Seconds(2);
    // Exact float equality holds because a stopped clock adds nothing to the time. Seconds still
    // steps frames while the game time stands.
    EXPECT_EQ(engine::Time::time(), frozenAt) << "the run stands still";

    // The screen shows the run and the level line.
    auto* distance = GameObject::Find("Pause_Distance")->GetComponent<engine::TextMesh>();
    EXPECT_NE(distance->text.find(" m"), std::string::npos) << distance->text;
    auto* level = GameObject::Find("Pause_Level")->GetComponent<engine::TextMesh>();
    // rfind with start position 0 can only match at the beginning, so this is a "starts with"
    // test.
    EXPECT_EQ(level->text.rfind("Level 2 ", 0), 0u) << level->text;

    Tap(SceneNames::PauseResumeBtn);
    EXPECT_FALSE(ScreenShown());
    // The two waits bracket the one-second delay: at 0.8 s time must still be stopped, at 1.2 s
    // the ramp must have begun.
    Seconds(0.8f);
    EXPECT_EQ(GameInfo::TimeFlow, 0.0f) << "no ramp before a second of real time";
    Seconds(0.4f);
    EXPECT_GT(GameInfo::TimeFlow, 0.0f);
    Seconds(3);
    EXPECT_EQ(GameInfo::TimeFlow, 1.0f);
    EXPECT_GT(engine::Time::time(), frozenAt);
}

TEST_F(PauseScene, PausingAgainWithinTheSecondCancelsThePendingRelease) {
    Tap(SceneNames::PauseBtn);
    Seconds(0.5f);
    Tap(SceneNames::PauseResumeBtn);
    Seconds(0.3f);
    Tap(SceneNames::PauseBtn);
    // The first resume would release time 1 s after its tap. The second pause comes 0.3 s after it
    // and this wait runs to about 2.3 s, so a release that had survived would show here.
    Seconds(2);
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(GameInfo::TimeFlow, 0.0f);
    EXPECT_TRUE(pause->PouseTimeSwitch);
}

// A rewarded video from the pause screen's skip window ends in EndRewardedCallback: the screen
// closes its challenge list (ReOpenChallange releases the pause) and opens again at once, which
// cancels that release, so the run stays still under the refreshed screen. A video that ends after
// the player resumed leaves the run running.
TEST_F(PauseScene, AVideoEndingOnThePauseScreenBringsItBackAndTheRunStaysStill) {
    Tap(SceneNames::PauseBtn);
    Seconds(0.5f);
    pause->EndRewardedCallback();
    EXPECT_TRUE(ScreenShown());
    Seconds(2);
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(GameInfo::TimeFlow, 0.0f) << "the release is cancelled by the reopening";

    pause->ReOpenChallange();
    EXPECT_FALSE(ScreenShown()) << "on its own it releases the pause";
    Seconds(0.8f);
    EXPECT_EQ(GameInfo::TimeFlow, 0.0f);
    Seconds(0.4f);
    EXPECT_GT(GameInfo::TimeFlow, 0.0f) << "after a second of real time, as the resume button";
    Seconds(3);
    EXPECT_EQ(GameInfo::TimeFlow, 1.0f);

    pause->EndRewardedCallback();
    Seconds(2);
    EXPECT_FALSE(ScreenShown()) << "a running run is not paused by a late video";
    EXPECT_EQ(GameInfo::TimeFlow, 1.0f);
}

TEST_F(PauseScene, EscapePausesAndASecondEscapeAsksBeforeQuitting) {
    Escape();
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(GameObject::Find("Pause_ConfPop"), nullptr) << "the key that paused does not also ask";
    Seconds(0.5f);
    Escape();
    ASSERT_NE(GameObject::Find("Pause_ConfPop"), nullptr);
    EXPECT_TRUE(GameInfo::BtnBlock);

    // Answering no lifts only the question and the button block. The run stays paused, which is
    // why the menu button of the same screen can be tapped next.
    Tap("Pause_No");
    EXPECT_EQ(GameObject::Find("Pause_ConfPop"), nullptr);
    EXPECT_TRUE(GameInfo::SessionInProgress);
    EXPECT_FALSE(GameInfo::BtnBlock);

    Tap("Pause_MenuBtn");
    ASSERT_NE(GameObject::Find("Pause_ConfPop"), nullptr);
    // Counted just before the confirming tap, so the check below proves that this tap ends exactly
    // one run, however many ended earlier.
    const int ended = sc->RunsEnded();
    Tap("Pause_Yes");
    EXPECT_FALSE(GameInfo::SessionInProgress);
    EXPECT_EQ(sc->RunsEnded(), ended + 1);
    EXPECT_EQ(GameInfo::TimeFlow, 1.0f) << "time is back at once";
    EXPECT_FALSE(ScreenShown());
}

TEST_F(PauseScene, LosingFocusPausesALivingRunnerOnly) {
    pause->OnApplicationFocus(false);
    Frames(1);
    EXPECT_TRUE(ScreenShown());
    Tap(SceneNames::PauseResumeBtn);
    // Covers the one-second delay and the ramp, so the death below begins in a run that is moving
    // again.
    Seconds(3);

    cc->StartRoutine(cc->Death(static_cast<int>(TriggerType::HardCrush)));
    Frames(1);
    pause->OnApplicationFocus(false);
    Frames(2);
    EXPECT_FALSE(ScreenShown()) << "a dead runner cannot pause";
    Escape();
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(GameObject::Find("Pause_ConfPop"), nullptr) << "nor quit from here";
}

TEST_F(PauseScene, AFocusLostInTheMenuDoesNotPauseTheNextRun) {
    // Ends the run begun by SetUp, so the focus is lost with no run in progress. A loss remembered
    // from here would open the pause screen within the first frames of the next run.
    sc->DeactivateSession(true);
    Seconds(1);
    pause->OnApplicationFocus(false);
    Seconds(2);
    StartRun();
    Frames(2);
    EXPECT_FALSE(ScreenShown());
}

TEST_F(PauseScene, SideElementsStayClearOfTheCentreOnANarrowScreen) {
    for (int width : {540, 200, 1600}) {
        // Screen record and GUI camera both get the new width before the menu is built, so its
        // layout works from one consistent size.
        engine::Screen::info().width = width;
        engine::GameObject::Find(SceneNames::GuiCamera)
            ->GetComponent<engine::Camera>()
            ->SetTargetSize(width, 960);
        pause->IniPauseMenu();
        const float left = GameObject::Find("Pause_Score")->transform()->localPosition().x;
        const float right = GameObject::Find("Pause_Souls")->transform()->localPosition().x;
        // Left is positive x in this view and right is negative, so the two checks keep each
        // element at least SideLimit away from the centre at x = 0.
        EXPECT_GE(left, TempPauseBtn::SideLimit) << width;
        EXPECT_LE(right, -TempPauseBtn::SideLimit) << width;
        pause->DeactivatePauseMenu();
    }
    // The width sits in a shared record, so the last pass's 1600 would otherwise outlast the loop.
    engine::Screen::info().width = 540;
}

TEST_F(PauseScene, TheMorphLessonHoldsTimeUntilItsButtonIsPressed) {
    pause->IniTutMorphSplash();
    Seconds(1);
    EXPECT_EQ(GameInfo::TimeFlow, 0.0f);
    EXPECT_NE(GameObject::Find(SceneNames::TutMorphSplash), nullptr);
    EXPECT_EQ(GameObject::Find(SceneNames::PauseBtn), nullptr);
    Escape();
    EXPECT_FALSE(ScreenShown()) << "no pause over the lesson";
    Tap(SceneNames::MorphBtn);
    EXPECT_EQ(GameObject::Find(SceneNames::TutMorphSplash), nullptr);
    Seconds(4); // the release starts from 0.1 and speeds up
    EXPECT_EQ(GameInfo::TimeFlow, 1.0f);
    EXPECT_NE(GameObject::Find(SceneNames::PauseBtn), nullptr);
}

} // namespace

TEST_F(PauseScene, TheSoundTogglesOfThePauseScreenSwitchMusicAndEffectsByTaps) {
    Tap("PauseBtn");
    Seconds(0.5f);
    struct Toggle {
        const char* button;
        // Points at the live flag, so reading it after a tap gives the new state and one loop body
        // serves both switches.
        bool* sw;
    };
    for (Toggle t :
         {Toggle{"Pause_MusicBtn", &Sound::MusicActive}, Toggle{"Pause_SoundBtn", &Sound::SounActive}}) {
        // The icons are named after their button, as in Pause_MusicBtnOn and Pause_MusicBtnOff.
        // Switching toggles their renderers, so both pointers are fetched once and used across the
        // taps.
        auto* on =
            GameObject::Find((std::string(t.button) + "On").c_str())->GetComponent<engine::MeshRenderer>();
        auto* off =
            GameObject::Find((std::string(t.button) + "Off").c_str())->GetComponent<engine::MeshRenderer>();
        // The starting state is read, not assumed, because the flags are static and may hold
        // either value. The second tap puts the flag back as it was found.
        const bool before = *t.sw;
        EXPECT_EQ(on->enabled(), before) << t.button;
        Tap(t.button);
        EXPECT_EQ(*t.sw, !before) << t.button;
        EXPECT_EQ(on->enabled(), !before) << t.button;
        EXPECT_EQ(off->enabled(), before) << t.button;
        Tap(t.button);
        EXPECT_EQ(*t.sw, before) << t.button << " switches back";
    }
}
