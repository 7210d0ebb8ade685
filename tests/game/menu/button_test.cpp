// Three-dimensional buttons: clicks through the input layer and the picking camera.
#include "game/menu/Menu_BtnSc.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/sound/Sound.h"
#include "game/utils/SceneNames.h"
#include "tests/support/SoundProbe.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drives buttons the way a player does: a test feeds touches, mouse buttons or keys into the input
// state, runs a frame, and reads Pressed and Active from the button. Run one frame after creating
// buttons and before touching them, so that they have started with their camera.
class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Clear();
        ResetGameState();
        engine::Input::SetState(&input);
        // A fixed step makes each frame equally long, whatever the speed of the machine.
        engine.SetFixedFrameTime(1.0 / 60.0);
        // The input state advances inside the engine's frame, so an event queued before Frame() is
        // seen by the buttons during that frame.
        engine.scene().AddFrameHook(engine::FrameHook::Input, [this] { input.Update(1.0f / 60); });
        cam = GameObject::Create(SceneNames::GuiCamera)->AddComponent<engine::Camera>();
        btn = MakeButton<Menu_BtnSc>("Btn", {0, 0, 2});
        sound.Install();
    }
    // Declared before the engine, so it is constructed earlier and destroyed later than the
    // engine.
    SoundProbe sound;
    void TearDown() override {
        // The input state is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        engine::Input::SetState(nullptr);
        ResetGameState();
    }

    // A 0.4 x 0.2 plate facing the camera, on the button layer.
    template <class T> T* MakeButton(const char* name, Vector3 at, int layer = Menu_BtnSc::ButtonLayer) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.2f, 0.02f});
        T* b = go->AddComponent<T>();
        // Set after AddComponent but before the first frame, which is early enough because the
        // button takes up its camera in Start.
        b->OverrideCam = cam;
        return b;
    }
    // Projects the middle of the plate and drops the depth, which gives the pixel where a finger
    // would hit it.
    Vector2 ScreenOf(const Menu_BtnSc* b) const {
        const Vector3 s = cam->WorldToScreenPoint(b->transform()->position());
        return {s.x, s.y};
    }
    void Frame() { engine.RunFrame(); }
    // Press, wait a frame, move by `drag`, release; counts the frames in which Active was set.
    int Tap(Menu_BtnSc* b, Vector2 at, Vector2 drag = {}) {
        int clicks = 0;
        input.TouchDown(0, at);
        Frame();
        // Active is a bool and adds 0 or 1, so the sum counts frames, and a click that lasted two
        // frames would count as 2.
        clicks += b->Active;
        // The move gets a frame of its own, so the button sees the finger in its new place before
        // the release.
        if (drag.x != 0 || drag.y != 0) {
            input.TouchMove(0, at + drag);
            Frame();
            clicks += b->Active;
        }
        input.TouchUp(0, at + drag);
        // Three frames follow the release: one for the click itself, and two more that would
        // reveal an Active that stays on or a click that repeats.
        for (int i = 0; i < 3; ++i) {
            Frame();
            clicks += b->Active;
        }
        return clicks;
    }

    engine::Engine engine;
    engine::InputState input;
    engine::Camera* cam = nullptr;
    Menu_BtnSc* btn = nullptr;
};

TEST_F(ButtonTest, ATapOnTheButtonIsActiveForExactlyOneFrameAndClicks) {
    Frame(); // Start: the override camera picks
    const Vector2 at = ScreenOf(btn);
    input.TouchDown(0, at);
    Frame();
    EXPECT_TRUE(btn->Pressed);
    EXPECT_FALSE(btn->Active) << "a press alone is no click";
    input.TouchUp(0, at);
    Frame();
    EXPECT_TRUE(btn->Active);
    EXPECT_FALSE(btn->Pressed);
    Frame();
    EXPECT_FALSE(btn->Active) << "one frame only";
    EXPECT_EQ(sound.Sounding(sound.data->MenuSounds.BtnSound), 1) << "the click is heard";
}

TEST_F(ButtonTest, MouseAloneOrTogetherWithItsTouchClicksOnce) {
    Frame();
    const Vector2 at = ScreenOf(btn);
    // On a desktop one click can arrive as a mouse button and a touch in the same frames. The
    // second round sends both and still expects one click.
    for (bool alsoTouch : {false, true}) {
        int clicks = 0;
        if (alsoTouch) input.TouchDown(0, at);
        input.MouseButton(0, true, at);
        Frame();
        if (alsoTouch) input.TouchUp(0, at);
        input.MouseButton(0, false, at);
        for (int i = 0; i < 3; ++i) {
            Frame();
            clicks += btn->Active;
        }
        EXPECT_EQ(clicks, 1) << (alsoTouch ? "desktop click (mouse and its touch)" : "mouse");
    }
}

TEST_F(ButtonTest, OnlyATapThatStaysOnTheButtonClicks) {
    Menu_BtnSc* far = MakeButton<Menu_BtnSc>("Far", {0, 0.5f, 150});
    Menu_BtnSc* wrongLayer = MakeButton<Menu_BtnSc>("WrongLayer", {0, -0.5f, 2}, 0);
    Frame();
    engine::Log::Clear();
    const Vector2 at = ScreenOf(btn);
    struct Case {
        const char* what;
        Menu_BtnSc* button;
        Vector2 at, drag;
        int clicks;
    } cases[] = {
        {"tap on it", btn, at, {}, 1},
        {"a short drag (60 px) is still a tap", btn, at, {60, 0}, 1},
        {"a drag of more than 71 px is no tap", btn, at, {0, 72}, 0},
        {"a tap beside it", btn, at + Vector2{200, 0}, {}, 0},
        {"released off the plate", btn, at, {0, 50}, 0},
        {"farther than 100 units", far, ScreenOf(far), {}, 0},
        {"not on the button layer", wrongLayer, ScreenOf(wrongLayer), {}, 0},
    };
    // The plate is twice as wide as it is high, so 60 px sideways stays on it while 50 px
    // vertically leaves it. The 50 px case is below the 71 px drag limit, so it fails because of
    // where the finger is released and not because of the distance.
    for (const Case& c : cases)
        EXPECT_EQ(Tap(c.button, c.at, c.drag), c.clicks) << c.what;
}

TEST_F(ButtonTest, ThingsOnOtherLayersNeitherBlockPicksNorSeeButtons) {
    // A world collider between the camera and the button.
    GameObject* wall = GameObject::Create("Wall");
    // The wall stands at depth 1, in front of the button at depth 2, and keeps the default layer.
    // A pick that looked at all layers would stop at it.
    wall->transform()->SetPosition({0, 0, 1});
    wall->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.1f});
    Frame();
    EXPECT_EQ(Tap(btn, ScreenOf(btn)), 1);
    // The game's own casts (default mask) go through buttons.
    wall->SetActive(false);
    // With the wall off, only the button lies on this ray. No hit therefore shows that the default
    // mask leaves the button layer out.
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
}

TEST_F(ButtonTest, BlockedMenuButtonsIgnorePressesOutsideARunButPopUpButtonsDoNot) {
    // Held through the base type, so Tap treats both kinds alike and the difference comes from the
    // pop-up class itself.
    Menu_BtnSc* pop = MakeButton<Menu_BtnPopSc>("Pop", {0.5f, 0, 2});
    Frame();
    // The block and the run flag are global; ResetGameState in TearDown keeps them from reaching
    // the next test.
    GameInfo::BtnBlock = true;
    EXPECT_EQ(Tap(btn, ScreenOf(btn)), 0) << "menu button, blocked, no run";
    EXPECT_EQ(Tap(pop, ScreenOf(pop)), 1) << "pop-up button ignores the block";
    GameInfo::SessionInProgress = true;
    EXPECT_EQ(Tap(btn, ScreenOf(btn)), 1) << "during a run the block does not apply";
}

TEST_F(ButtonTest, TheBackKeyClicksOnlyButtonsThatAskForIt) {
    Menu_BtnSc* quit = MakeButton<Menu_BtnSc>("Quit", {0.5f, 0, 2});
    quit->ActiveByQuitBtn = true;
    Frame();
    input.Key(engine::KeyCode::Escape, true);
    // The key is still down here, so these buttons click on the press of the back key, whereas a
    // tap clicks on release.
    Frame();
    EXPECT_TRUE(quit->Active);
    EXPECT_FALSE(btn->Active);
    input.Key(engine::KeyCode::Escape, false);
    Frame();
    EXPECT_FALSE(quit->Active);
}

TEST_F(ButtonTest, APressForgottenWhileTheButtonIsOffDoesNotClickLater) {
    Frame();
    const Vector2 at = ScreenOf(btn);
    input.TouchDown(0, at);
    Frame();
    ASSERT_TRUE(btn->Pressed);
    // Switching the object off drops the held press. The later release lands on the same point,
    // but there is no press left for it to complete.
    btn->gameObject()->SetActive(false);
    Frame();
    btn->gameObject()->SetActive(true);
    input.TouchUp(0, at);
    Frame();
    Frame();
    EXPECT_FALSE(btn->Active);
}

} // namespace
