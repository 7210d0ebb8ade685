/*
 * Runs the real main scene for tests and drives it by simulated touches. SetUp resets the global
 * state, applies a save preset, loads the scene and lets it run for two seconds before it collects
 * the controller pointers. StartRun and Tap then advance the game by whole frames, since nothing
 * moves between RunFrame calls.
 */
#include "tests/support/GameSceneFixture.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/challenge/ChallengeController.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/hud/Core_GuiControlSc.h"
#include "game/localization/LocalizationController.h"
#include "game/progression/SavePreset.h"
#include "game/scenery/ShaderWarmUpSc.h"
#include "game/services/AdvertisementsController.h"
#include "game/services/Notification.h"
#include "game/utils/SceneNames.h"

void GameSceneFixture::SetUp() {
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    engine::Preferences::Install(nullptr);
    // The preset must be in place before the scene loads below.
    ASSERT_EQ(SavePreset::Apply("tutorial-done"), SavePreset::Result::Applied); // no tutorial runs
    ResetGameState();
    engine::Input::SetState(&input);
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetFixedFrameTime(1.0 / 60.0);
    ASSERT_TRUE(engine_->LoadScene("Scenes/Main"));
    // The hook captures this fixture and feeds its input once a frame, in the same 1/60 s steps as
    // the engine.
    engine_->scene().AddFrameHook(engine::FrameHook::Input, [this] { input.Update(1.0f / 60); });
    engine_->scene().FindObjectOfType<ShaderWarmUpSc>()->Shaders.clear();
    sc = engine_->scene().FindObjectOfType<Core_SceneControlSc>();
    ASSERT_NE(sc, nullptr);
    // The game's ads cover the screen and hold every other tap; the fixture plays without them, and
    // tests of the ads put in the services they look at.
    if (auto* ads = engine_->scene().FindObjectOfType<AdvertisementsController>()) ads->adServices.clear();
    Seconds(2);
    cc = sc->CC;
    hud = sc->GuiC;
    ASSERT_NE(cc, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->resG, nullptr);
    screen = hud->resG;
}

void GameSceneFixture::TearDown() {
    // The engine goes first, because its frame hook uses this fixture's input and its scene may
    // still read global state while it is destroyed.
    engine_.reset();
    ResetGameState();
    engine::Input::SetState(nullptr);
    engine::Preferences::Install(nullptr);
    engine::Log::SetEcho(true);
}

void GameSceneFixture::Frames(int n) {
    for (int i = 0; i < n; ++i)
        engine_->RunFrame();
}

void GameSceneFixture::StartRun() {
    sc->PreActivateSession();
    // Half a second is 30 frames: Seconds computes 0.5 * 60 + 0.5 and cuts off the fraction. The
    // 1.2 s below make 72.
    Seconds(0.5f);
    sc->StartRoutine(sc->ActivateGameSession());
    Seconds(1.2f);
    ASSERT_TRUE(GameInfo::SessionInProgress);
    ASSERT_TRUE(hud->Active);
}

void GameSceneFixture::Tap(const char* name) {
    engine::GameObject* cam = engine::GameObject::Find(SceneNames::GuiCamera);
    ASSERT_NE(cam, nullptr);
    engine::GameObject* btn = engine::GameObject::Find(name);
    ASSERT_NE(btn, nullptr) << name << " is not shown";
    const engine::Vector3 s =
        cam->GetComponent<engine::Camera>()->WorldToScreenPoint(btn->transform()->position());
    // Down and up are a frame apart, so the input state sees a press before the release. Two more
    // frames give the scene time to react.
    feed.TouchDown(0, {s.x, s.y});
    Frames(1);
    feed.TouchUp(0, {s.x, s.y});
    Frames(2);
}
