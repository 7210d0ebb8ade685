// The run lifecycle on the game's own scene: start-up, run start and end, time scale, force road.
#include "game/core/Core_SceneControlSc.h"
#include "game/core/RunnerPresentation.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "game/anticheat/IntEnc.h"
#include "game/challenge/ChallengeController.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/localization/LocalizationController.h"
#include "game/pause/TempPauseBtn.h"
#include "game/menu/Menu_MainSc.h"
#include "game/scenery/ShaderWarmUpSc.h"
#include "game/services/Notification.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

using engine::Time;

namespace {

// Runs the game's main scene at a fixed 60 frames a second over a preference store that starts
// empty. A test launches the game, drives its scene control and reads the results from class-wide
// state, the menu or the store. The store outlives a launch, so launching twice within one test
// acts as a second start of the program.
class SceneControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::Preferences::Install(nullptr); // a fresh, empty store: the first launch
    }
    void TearDown() override {
        // The engine goes first, so that no object of the old scene is left to use the class-wide
        // state once it is reset.
        engine_.reset();
        ResetGameState();
        engine::Preferences::Install(nullptr);
        engine::Log::SetEcho(true);
    }

    // Starts the game over the current store; the scene starts on the first frame.
    void Launch(int warmUpFrames = 0) {
        // The old engine and class-wide state are cleared but the preferences are not, so whatever
        // a test wrote beforehand is what the game finds at start-up.
        engine_.reset();
        ResetGameState();
        engine_ = std::make_unique<engine::Engine>();
        engine_->SetFixedFrameTime(1.0 / 60.0);
        ASSERT_TRUE(engine_->LoadScene("Scenes/Main"));
        sc = engine_->scene().FindObjectOfType<Core_SceneControlSc>();
        ASSERT_NE(sc, nullptr);
        // The number of entries sets how many frames the warm-up takes. It has to be set before
        // the first frame, because the scene starts on it.
        engine_->scene().FindObjectOfType<ShaderWarmUpSc>()->Shaders.assign(warmUpFrames, "Veldaro/Run");
        Frames(1);
        cc = sc->CC;
        mm = sc->MM;
        ASSERT_NE(cc, nullptr);
        ASSERT_NE(mm, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->RunFrame();
    }
    // Half a frame is added before the cut to a whole number, so a float error cannot lose a
    // frame: 0.3 seconds gives 18 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // As the start button does it: prepare, start half a second later, then let the run begin.
    void StartRun() {
        cc->Dead = false;
        sc->PreActivateSession();
        Seconds(0.5f);
        sc->StartRoutine(sc->ActivateGameSession());
        // The run does not begin at once when the routine starts, so the wait goes past its first
        // second. The check below lets a test rely on a session that is really in progress.
        Seconds(1.2f);
        ASSERT_TRUE(GameInfo::SessionInProgress);
    }
    static int Pref(const IntKey& key) { return SavedKeys::Read(key); }

    std::unique_ptr<engine::Engine> engine_;
    Core_SceneControlSc* sc = nullptr;
    Core_CharacterControllerSc* cc = nullptr;
    Menu_MainSc* mm = nullptr;
};

TEST_F(SceneControlTest, StartsWithoutErrorsPublishesTheRegistryAndShowsTheStoredTotals) {
    // Written before the launch, since the scene takes its totals from the store as it starts.
    SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(12345));
    SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(7));
    Launch();
    Seconds(2);
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
    EXPECT_EQ(GameInfo::PlayerSc, cc);
    EXPECT_NE(GameInfo::Pool, nullptr);
    EXPECT_NE(GameInfo::CoinControl, nullptr);
    EXPECT_NE(GameInfo::GuiCamera, nullptr);
    EXPECT_NE(GameInfo::MainCamera, nullptr);
    EXPECT_EQ(GameInfo::MainMenu, mm);
    EXPECT_EQ(GameInfo::PlayerT, cc->transform());
    EXPECT_EQ(GameInfo::CharT, sc->Presentation->transform());
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_EQ(Time::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(mm->lastSouls, 12345);
    EXPECT_EQ(mm->lastGems, 7);
    ASSERT_EQ(mm->SoulDisplayElements.size(), 2u);
    EXPECT_EQ(mm->SoulDisplayElements[0]->text, "12,345");
    EXPECT_EQ(mm->SoulDisplayElements[1]->text, "7");
    EXPECT_EQ(mm->menuBuilds, 1);
    EXPECT_FALSE(mm->lastAfterRun);
}

// InroDone is set on the first launch and IntroSuperDone only on the one after it, so the two keys
// together tell how far the intro has got.
TEST_F(SceneControlTest, FirstLaunchPlaysTheIntroAndTheSecondCleansItAway) {
    Launch();
    Frames(3);
    EXPECT_EQ(Pref(SavedKeys::InroDone), 1);
    EXPECT_EQ(Pref(SavedKeys::IntroSuperDone), 0);

    Launch(); // same store: the second launch
    Frames(3);
    EXPECT_EQ(Pref(SavedKeys::InroDone), 1);
    EXPECT_EQ(Pref(SavedKeys::IntroSuperDone), 1);
}

TEST_F(SceneControlTest, StartUpWaitsAsManyFramesAsTheWarmUpTakes) {
    for (int warmUp : {0, 1, 6}) {
        // InroDone is the sign that the start-up has gone on, so each case needs a store in which
        // it is unset again.
        engine::Preferences::Install(nullptr);
        Launch(warmUp); // frame 1: the warm-up starts
        // The warm-up ends in frame warmUp + 1; the start-up goes on in the frame after.
        Frames(warmUp);
        // With a warm-up of 6, the launch ran frame 1 and six more make 7, in which the warm-up
        // ends; the key appears in frame 8.
        EXPECT_EQ(Pref(SavedKeys::InroDone), 0) << "warm-up of " << warmUp << " frames";
        Frames(1);
        EXPECT_EQ(Pref(SavedKeys::InroDone), 1) << "warm-up of " << warmUp << " frames";
        EXPECT_EQ(engine_->scene().Find(SceneNames::ShaderWarmup, true), nullptr);
    }
}

TEST_F(SceneControlTest, QuitOpensTheMenuWithoutTheAfterRunScreensDeathWithThem) {
    Launch();
    Seconds(2);
    for (bool quit : {true, false}) {
        StartRun();
        const int builds = mm->menuBuilds;
        // The two ways out differ only in the argument. The message carries none, so the session
        // ends as after a death and the menu shows the after-run screens.
        if (quit)
            sc->DeactivateSession(true); // the pause menu's quit
        else
            sc->gameObject()->SendMessage("DeactivateSession"); // the resurrection screen gives up
        EXPECT_FALSE(GameInfo::SessionInProgress);
        EXPECT_EQ(mm->menuBuilds, builds + 1);
        EXPECT_EQ(mm->lastAfterRun, !quit) << (quit ? "quit" : "death");
        Seconds(1);
    }
    EXPECT_EQ(sc->RunsEnded(), 2);
}

TEST_F(SceneControlTest, TheMenuAfterARunReloadsTotalsWrittenStraightToTheStore) {
    Launch();
    Seconds(2);
    StartRun();
    sc->DeactivateSession();
    // A level reward adds gems to the stored total after the run's own totals were saved.
    const int gems = SavedKeys::Read(SavedKeys::PlayerGems).GetValue();
    SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(gems + 5));
    sc->MM->StartRoutine(sc->MM->IniMainMenuScene(true));
    // With 10 gems stored, the reward makes 15 and this purchase leaves 14. Had the menu not
    // reloaded the totals, the purchase would start from 10 and its save would wipe out the
    // reward.
    sc->SST->Pay(0, 1); // the next purchase saves the totals
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), gems + 4);
}

TEST_F(SceneControlTest, TheMenuPutsTheActiveCharactersOwnPowerInSlotZero) {
    Launch();
    Seconds(2);
    auto* reader =
        engine::GameObject::Find(SceneNames::CharacterReader)->GetComponent<Core_CharacteReaderSc>();
    ASSERT_GE(reader->CharacterData.size(), 2u);
    EXPECT_EQ(cc->ActiveBoostPowers[0], reader->CharacterData[reader->ActiveChar].BoostPower);
    EXPECT_NE(cc->ActiveBoostPowers[0], BoostPower::None) << "every character of the roster has a power";
    reader->ActiveChar = 1;
    const BoostPower own = reader->CharacterData[1].BoostPower;
    // Slot 0 is emptied and slot 1 holds a different power, so the test sees both the own power
    // filled in and an unrelated purchase left as it was.
    cc->ActiveBoostPowers = {BoostPower::None, BoostPower::SoulBonus, own, own};
    mm->UpdateBoostBuild();
    EXPECT_EQ(cc->ActiveBoostPowers[0], own);
    EXPECT_EQ(cc->ActiveBoostPowers[1], BoostPower::SoulBonus);
    EXPECT_EQ(cc->ActiveBoostPowers[2], BoostPower::None) << "a bought copy of the own power is cleared";
    EXPECT_EQ(cc->ActiveBoostPowers[3], own) << "only the first copy";
}

TEST_F(SceneControlTest, EndingARunTwiceIsHarmless) {
    Launch();
    Seconds(2);
    StartRun();
    const int builds = mm->menuBuilds;
    sc->DeactivateSession(); // the countdown's end and the button in the same frame
    // The first call already ended the session, so this one changes nothing. Had it taken effect,
    // the menu would have been built a second time, without the after-run screens.
    sc->DeactivateSession(true);
    EXPECT_EQ(mm->menuBuilds, builds + 1);
    EXPECT_TRUE(mm->lastAfterRun);
    EXPECT_EQ(sc->RunsEnded(), 1);
    // Outside a run it does nothing at all.
    sc->DeactivateSession(false);
    EXPECT_EQ(sc->RunsEnded(), 1);
}

TEST_F(SceneControlTest, ARunQuitInItsFirstSecondIsNotStartedAfterwards) {
    Launch();
    Seconds(2);
    cc->Dead = false;
    sc->PreActivateSession();
    sc->StartRoutine(sc->ActivateGameSession());
    // This is short of the step that begins the run, so the activation routine is still waiting
    // when the quit comes.
    Seconds(0.3f);
    sc->DeactivateSession(true);
    // Long enough for an activation routine that outlived the quit to reach its run-start step and
    // be noticed.
    Seconds(2);
    EXPECT_FALSE(GameInfo::SessionInProgress);
    EXPECT_EQ(Pref(SavedKeys::GALevelRun), 0); // the run-start step never ran

    StartRun();
    EXPECT_EQ(Pref(SavedKeys::GALevelRun), 1);
}

TEST_F(SceneControlTest, ARunEndingDuringThePauseRampLeavesTheMenuAtFullSpeed) {
    Launch();
    Seconds(2);
    StartRun();
    engine::GameObject::Find(SceneNames::GameGui)->GetComponent<TempPauseBtn>()->IniPauseMenu();
    Frames(3); // the pause is ramping the run down
    // Both limits matter: below 0.9 the ramp has begun and above 0 it is not finished, so the run
    // ends in the middle of it.
    EXPECT_LT(Time::timeScale(), 0.9f);
    EXPECT_GT(Time::timeScale(), 0.0f);
    sc->DeactivateSession(true);
    Frames(1);
    EXPECT_FLOAT_EQ(GameInfo::TimeFlow, 1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Delta time is checked one frame later, on a frame that ran at the restored scale from its
    // beginning.
    Frames(1);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60.0f, 1e-6f);
}

TEST_F(SceneControlTest, DeathCancelsSlowMotionAtOnce) {
    Launch();
    Seconds(2);
    StartRun();
    // The pause holds the run's flow where this test puts it.
    engine::GameObject::Find(SceneNames::GameGui)->GetComponent<TempPauseBtn>()->SetEnabled(false);
    GameInfo::TimeFlow = 0.8f;
    GameInfo::TimeSlowMo = 0.5f;
    Frames(1);
    // The two factors multiply: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
    cc->Dead = true;
    Frames(1);
    // Zero stands for no slow motion and is left out of the product, so the time scale returns to
    // 0.8 and does not drop to 0.
    EXPECT_FLOAT_EQ(GameInfo::TimeSlowMo, 0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
}

TEST_F(SceneControlTest, ResurrectionForceRoadHoldsThroughTheGraceThenFadesToZero) {
    // On level one there is no resurrection force road, so the level is raised, and before the
    // launch, while the game has not yet read it.
    SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(2));
    Launch();
    Seconds(2);
    StartRun();
    cc->RessRoads = true;
    for (int f = 0; f < 240; ++f) { // the 4-second grace
        Frames(1);
        ASSERT_GE(GameInfo::ForceRoads, 1.0f) << "frame " << f;
    }
    cc->RessRoads = false;
    float last = GameInfo::ForceRoads;
    int frames = 0;
    // The limit of 600 frames ends the loop if the strength never reaches zero.
    while (GameInfo::ForceRoads > 0 && frames < 60 * 10) {
        Frames(1);
        ++frames;
        ASSERT_LE(GameInfo::ForceRoads, last);
        // The fade does not linger in tiny values: a strength that is not zero is at least 0.01,
        // and from there it drops straight to zero.
        if (GameInfo::ForceRoads > 0) {
            ASSERT_GE(GameInfo::ForceRoads, 0.01f);
        }
        last = GameInfo::ForceRoads;
    }
    EXPECT_EQ(GameInfo::ForceRoads, 0.0f);
    EXPECT_GT(frames, 60 * 3); // fades over a few seconds
    EXPECT_LT(frames, 60 * 6);
}

TEST_F(SceneControlTest, NoResurrectionForceRoadOnLevelOne) {
    Launch();
    Seconds(2);
    StartRun();
    cc->Boost_InviRun = 3.0f; // a super run keeps its own force road (its timer runs down)
    cc->RessRoads = true;
    Seconds(1);
    EXPECT_GT(GameInfo::ForceRoads, 1.0f);
    EXPECT_NEAR(GameInfo::ForceRoads, cc->Boost_InviRun, 0.05f);
    // The store is empty, so the player is on level one. The resurrection's own share stays at
    // zero, which leaves the super run's timer as the source of the strength measured above.
    EXPECT_FLOAT_EQ(sc->resForceRoads, 0.0f);
}

TEST_F(SceneControlTest, ForceRoadIsAtMostHalfOpaqueAndKeepsItsColour) {
    Launch();
    Seconds(2);
    StartRun();
    const engine::Color base = sc->ForceRoadMat->GetColor("_Color");
    struct Case {
        float strength, alpha;
    };
    // Alpha is a quarter of the strength, capped at 0.5: a strength of 0.5 gives 0.125, 2 gives
    // just 0.5, and 3 would give 0.75 but stays at 0.5.
    for (Case c : {Case{0.5f, 0.125f}, Case{1, 0.25f}, Case{2, 0.5f}, Case{3, 0.5f}}) {
        cc->Boost_InviRun = c.strength;
        Frames(1);
        const engine::Color now = sc->ForceRoadMat->GetColor("_Color");
        EXPECT_FLOAT_EQ(now.a, c.alpha) << "strength " << c.strength;
        EXPECT_FLOAT_EQ(now.r, base.r);
        EXPECT_FLOAT_EQ(now.g, base.g);
        EXPECT_FLOAT_EQ(now.b, base.b);
    }
    // Without a force road the tint is left as it was.
    cc->Boost_InviRun = 0;
    Frames(1);
    // This is the alpha left by the last case, strength 3; at a strength of zero the material is
    // not written.
    EXPECT_FLOAT_EQ(sc->ForceRoadMat->GetColor("_Color").a, 0.5f);
}

} // namespace
