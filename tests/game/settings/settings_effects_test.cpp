// What each setting does where it is used: keys and sensitivities in the controls, the camera's
// shake and slow motion, the HUD's layout and plates, the collectibles' palette and the volumes.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/bot/InputFeed.h"
#include "game/core/Core_CameraSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_ControlsSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/hud/Core_GuiControlSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/settings/Menu_SettingsBtnSc.h"
#include "game/settings/Menu_SettingsPopSc.h"
#include "game/settings/Settings.h"
#include "game/sound/Sound.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"
#include "game/visual/Core_CollectibleLookSc.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/RunnerSceneFixture.h"

using engine::KeyCode;

namespace {

// Changes settings and then looks at the code that uses them, not at the stored value. Set fails
// the test if Settings returns a message instead of an empty string. The fixtures go from small to
// large: a runner scene for the keys, bare controls for touch and tilt, a camera on a pivot, and
// the real game scene for the HUD, the volumes and the pop-up. Settings live in global stores, so
// the smaller fixtures install a new preference store before and after each test. A test typically
// sets a value, runs some frames and reads the effect.
void Set(SettingId id, int value) {
    ASSERT_EQ(Settings::Set(id, value), "");
}

// --- controls ---

class RemappedKeys : public RunnerSceneFixture {
  protected:
    void SetUp() override {
        RunnerSceneFixture::SetUp();
        // The new store comes before the two Set calls, since replacing it afterwards would drop
        // the keys. Both keys are set before the scene is built and the run starts.
        engine::Preferences::Install(nullptr);
        Set(SettingId::KeyJump, static_cast<int>(KeyCode::Space));
        Set(SettingId::KeyLeft, static_cast<int>(KeyCode::J));
        Build(4, true, true);
        StartRun();
        // A dead runner would ignore the keys and make the "does nothing" checks pass for the
        // wrong reason.
        ASSERT_FALSE(run.runner->Dead);
    }
    void TearDown() override {
        RunnerSceneFixture::TearDown();
        engine::Preferences::Install(nullptr);
    }
    // Down and up are both handed over before a frame runs; the three frames after them let the
    // game take the press and act on it.
    void Press(KeyCode k) {
        feed.Key(k, true);
        feed.Key(k, false);
        Frames(3);
    }
    InputFeed feed;
};

TEST_F(RemappedKeys, DriveTheRunnerAndTheOldKeysDoNothing) {
    // The old key is tried first while the counter is at 0, so the single jump counted afterwards
    // can only come from Space.
    Press(KeyCode::W);
    EXPECT_EQ(run.stats->Jumps, 0) << "W is no longer the jump key";
    Press(KeyCode::Space);
    EXPECT_EQ(run.stats->Jumps, 1);
    EXPECT_TRUE(run.runner->JumpSwitch);
    // The controls publish the left turn of the new key (a keyboard left turn is always strong).
    feed.Key(KeyCode::J, true);
    Frames(1);
    EXPECT_TRUE(run.controls->TurnLInput);
    EXPECT_TRUE(run.controls->PowerTurn);
    // J is let go before Q goes down, so a left turn still published in the next frame would have
    // to come from Q.
    feed.Key(KeyCode::J, false);
    feed.Key(KeyCode::Q, true);
    Frames(1);
    EXPECT_FALSE(run.controls->TurnLInput) << "Q is free now";
}

class SettingsControls : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Preferences::Install(nullptr);
        ResetGameState();
        engine::Input::SetState(&input);
        // At 100 dots per inch one inch is 100 pixels, the factor SwipeUpJumps uses to turn inches
        // into a finger movement.
        engine::Screen::info().dpi = 100;
        controls = engine.scene().CreateGameObject(SceneNames::GameControls)->AddComponent<Core_ControlsSc>();
        controls->ActiveInput = ControlInput::Tablet;
    }
    void TearDown() override {
        // The global input pointer refers to this fixture's own member, so it is taken back before
        // the member is destroyed.
        engine::Input::SetState(nullptr);
        engine::Screen::info().dpi = 0;
        engine::Preferences::Install(nullptr);
        ResetGameState();
        engine::Log::SetEcho(true);
    }
    // Steps the controls by hand instead of running engine frames. The input has to be updated
    // first, as TabletUpdate reads the touches and the tilt of that step.
    void Frame() {
        input.Update(1.0f / 60);
        controls->TabletUpdate();
    }
    // A vertical swipe of `inches` (up), true when it made a jump.
    bool SwipeUpJumps(float inches) {
        // Lifting the finger and running two frames clears what the previous case left, so the
        // JumpInput returned belongs to this swipe.
        input.ReleaseAll();
        Frame();
        Frame();
        input.TouchDown(0, {300, 300});
        Frame();
        // 0.17 inches moves the finger from y 300 to 317, and y grows upwards here.
        input.TouchMove(0, {300, 300 + inches * 100});
        Frame();
        return controls->JumpInput;
    }
    // Returns the sideways position the controls aim for, not where a runner would be. The -1 on y
    // stands for the device held upright under gravity.
    float TiltTarget(float ax) {
        input.SetAcceleration({ax, -1, 0});
        Frame();
        return controls->TrgZPos;
    }
    engine::Engine engine;
    engine::InputState input;
    Core_ControlsSc* controls = nullptr;
};

TEST_F(SettingsControls, SwipeSensitivityScalesTheSwipeDistances) {
    struct Case {
        int sensitivity;
        float inches;
        bool jumps;
    };
    // The vertical threshold is 0.16 in at 100 %.
    const Case cases[] = {{100, 0.15f, false}, {100, 0.17f, true}, {200, 0.09f, true},
                          {200, 0.07f, false}, {50, 0.3f, false},  {50, 0.34f, true}};
    // The threshold is divided by the sensitivity: 200 % halves 0.16 to 0.08 inches, so 0.09 jumps
    // and 0.07 does not; 50 % doubles it to 0.32, so 0.3 fails and 0.34 jumps.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sensitivity) + " % " + std::to_string(c.inches) + " in");
        Set(SettingId::SwipeSensitivity, c.sensitivity);
        EXPECT_EQ(SwipeUpJumps(c.inches), c.jumps);
    }
}

TEST_F(SettingsControls, TiltSensitivityAndDeadZone) {
    // The sign turns round: a tilt of +0.2 g aims at 0.2 * 0.1 = 0.02 on the negative side.
    EXPECT_FLOAT_EQ(TiltTarget(0.2f), -0.02f) << "the game's own 0.1 per g";
    Set(SettingId::TiltSensitivity, 200);
    EXPECT_FLOAT_EQ(TiltTarget(0.2f), -0.04f);
    // 2 g at double sensitivity would come to -0.4 without the limit of 0.08.
    EXPECT_FLOAT_EQ(TiltTarget(2.0f), -0.08f) << "still limited to the lateral range";
    // Back to 100 so that the following numbers show the dead zone alone.
    Set(SettingId::TiltSensitivity, 100);
    Set(SettingId::TiltDeadZone, 10);
    EXPECT_FLOAT_EQ(TiltTarget(0.08f), 0) << "inside the dead zone";
    EXPECT_FLOAT_EQ(TiltTarget(-0.05f), 0);
    // A zone of 10 means 0.1 g, and it is subtracted before scaling: (0.3 - 0.1) * 0.1 = 0.02.
    // Without the subtraction the result would be 0.03, and the aim would leap as the tilt crossed
    // the edge.
    EXPECT_NEAR(TiltTarget(0.3f), -0.02f, 1e-6f) << "counted from the zone's edge, no jump at it";
    EXPECT_NEAR(TiltTarget(-0.3f), 0.02f, 1e-6f);
}

TEST_F(SettingsControls, KeyboardModeFollowsTheSetting) {
    controls->Start();
    EXPECT_EQ(controls->ActiveInput, ControlInput::Tablet);
    Set(SettingId::KeyboardMode, 1);
    // Update picks up the changed setting, so the player can switch the input in both directions
    // without Start running again.
    controls->Update();
    EXPECT_EQ(controls->ActiveInput, ControlInput::Keyboard);
    Set(SettingId::KeyboardMode, 0);
    controls->Update();
    EXPECT_EQ(controls->ActiveInput, ControlInput::Tablet);
}

// --- camera ---

class SettingsCamera : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Preferences::Install(nullptr);
        ResetGameState();
        engine.SetFixedFrameTime(1.0 / 60.0);
        // The pivots are in place before the camera component is added, so it has them from its
        // first frame.
        engine::GameObject::Create(SceneNames::MenuCamPivot);
        pivot = engine::GameObject::Create(SceneNames::CamPivot)->transform();
        pivot->SetPosition({10, 1, 0});
        cam = engine::GameObject::Create(SceneNames::MainCamera)->AddComponent<Core_CameraSc>();
        // Four seconds of frames. Without them Shake would measure the rest of this approach as if
        // it were shaking.
        engine.RunFrames(240); // the camera's height settles on the pivot
    }
    void TearDown() override {
        engine::Preferences::Install(nullptr);
        ResetGameState();
        engine::Log::SetEcho(true);
    }
    // Shakes for half a second from a fixed random state; the largest distance from the pivot.
    float Shake(engine::Random::State& after) {
        // Both calls begin from the same seed, which is what makes their end states comparable.
        engine::Random::InitState(42);
        cam->ShakeFactor = 0.4f;
        float most = 0;
        for (int i = 0; i < 30; ++i) {
            engine.RunFrames(1);
            // Keeps the largest distance because a shaking camera can be close to its pivot in any
            // single frame, the last one included.
            most = std::max(most, (cam->transform()->position() - pivot->position()).magnitude());
        }
        // Taken after the frames, so it reflects how many numbers were drawn on the way.
        after = engine::Random::GetState();
        return most;
    }
    engine::Engine engine;
    Core_CameraSc* cam = nullptr;
    engine::Transform* pivot = nullptr;
};

TEST_F(SettingsCamera, ShakeOffStillDrawsTheSameRandomNumbers) {
    engine::Random::State withShake, without;
    EXPECT_GT(Shake(withShake), 0.005f);
    Set(SettingId::CameraShake, 0);
    EXPECT_LT(Shake(without), 0.0005f) << "the camera stays on its pivot";
    // Equal end states mean equal draws. If the setting skipped the draws instead of only the
    // movement, whatever uses the generator next would get other numbers, and the same seed would
    // lay a different track.
    EXPECT_EQ(withShake, without) << "the track's random sequence is not shifted";
}

TEST_F(SettingsCamera, SlowMotionOffKeepsTheTimeButNotTheCameraEffect) {
    struct Case {
        bool effect;
        float fov;
    };
    for (const Case c : {Case{true, 54}, Case{false, Core_CameraSc::RunFov}}) {
        SCOPED_TRACE(c.effect ? "effect on" : "effect off");
        Set(SettingId::SlowMotionEffect, c.effect ? 1 : 0);
        cam->StartRoutine(cam->SlowMoFx());
        engine.RunFrames(60); // well inside the effect's plateau
        // Slowed time belongs to the gameplay and must not depend on a visual setting; only the
        // field of view below differs between the two cases.
        EXPECT_NEAR(GameInfo::TimeSlowMo, 0.6f, 1e-4f) << "time slows either way";
        EXPECT_NEAR(cam->fieldOfView, c.fov, 1e-3f);
        // Ten seconds let the effect run out, so the next case starts from rest. TimeSlowMo is 0,
        // not 1, when nothing is slowed.
        engine.RunFrames(600);
        EXPECT_EQ(GameInfo::TimeSlowMo, 0);
    }
}

// --- looks ---

TEST(SettingsLooks, TheColourSafePaletteSwapsTheLookAndBack) {
    engine::Log::SetEcho(false);
    engine::Preferences::Install(nullptr);
    ResetGameState();
    {
        // The engine has its own scope so that its scene is gone before the game state is reset
        // below.
        engine::Engine engine;
        auto* look = engine::GameObject::Create("Soul")->AddComponent<Core_CollectibleLookSc>();
        look->LookName = "Soul";
        engine.RunFrames(1); // the field is set after Awake here, so wear it on the first change
        Set(SettingId::ColourSafePalette, 0);
        engine.RunFrames(1);
        ASSERT_NE(look->LookRoot(), nullptr);
        EXPECT_EQ(look->LookRoot()->name, "Look_Soul");
        Set(SettingId::ColourSafePalette, 1);
        engine.RunFrames(1);
        EXPECT_EQ(look->LookRoot()->name, "Look_Soul_Safe");
        engine::Transform* normal = look->transform()->Find("Look_Soul");
        ASSERT_NE(normal, nullptr);
        // The normal look is switched off and kept, not destroyed.
        EXPECT_FALSE(normal->gameObject()->activeSelf());
        Set(SettingId::ColourSafePalette, 0);
        engine.RunFrames(1);
        // Compares the objects themselves: switching back must wear the look that was kept, not
        // build a second one of the same name.
        EXPECT_EQ(look->LookRoot(), normal->gameObject());
        EXPECT_TRUE(normal->gameObject()->activeSelf());
    }
    // Every collectible the track lays has a colour-safe look.
    for (const char* name :
         {"Soul", "Soul_Level2", "Soul_Level3", "Gem", "Shard", "Magnet", "Shield", "SuperRun", "BoostBonus"})
        EXPECT_EQ(Core_CollectibleLookSc::WornLookName(name, true), std::string(name) + "_Safe");
    ResetGameState();
    engine::Log::SetEcho(true);
}

// --- the HUD and the sound in the game scene ---

class SettingsGameScene : public GameSceneFixture {
  protected:
    // Where the object is on the HUD camera's screen, 0..1 across.
    float ViewportX(const char* path) {
        // Hidden parts are found too. A missing object or camera gives -1, a place outside the
        // screen's 0..1.
        engine::GameObject* go = engine::GameObject::FindIncludingInactive(path);
        auto* cam = engine::GameObject::FindComponent<engine::Camera>(SceneNames::GuiCamera);
        if (!go || !cam) return -1;
        return cam->WorldToViewportPoint(go->transform()->position()).x;
    }
    engine::Color PlateColour(const char* path) {
        engine::GameObject* go = engine::GameObject::FindIncludingInactive(path);
        auto* r = go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
        return r ? r->material()->color() : engine::Color{};
    }
    // Ends the session and waits, so that the following StartRun is a fresh run; the HUD takes up
    // its layout settings there.
    void EndRun() {
        sc->DeactivateSession(false);
        Seconds(3);
    }
};

TEST_F(SettingsGameScene, LeftHandedTextSizeAndContrastChangeTheHudAtTheNextRun) {
    StartRun();
    // The scene's own places are measured first, so the later checks do not depend on where the
    // layout happens to put each part.
    const float morph = ViewportX("GuiPart_PauseBtn/MorphBtn");
    const float pause = ViewportX("GuiPart_Powers/PauseBtn");
    const float score = ViewportX("GuiPart_Score/ScoreText");
    EXPECT_GT(morph, 0.5f);
    EXPECT_GT(pause, 0.5f);
    EXPECT_LT(score, 0.5f);
    const engine::Color plate = PlateColour("GuiPart_Score/ScoreBackplate");
    EndRun();

    Set(SettingId::LeftHanded, 1);
    Set(SettingId::HudTextSize, 150);
    Set(SettingId::HighContrastHud, 1);
    StartRun();
    // Mirroring across the screen's middle turns x into 1 - x: a button at 0.9 would move to 0.1.
    EXPECT_NEAR(ViewportX("GuiPart_PauseBtn/MorphBtn"), 1 - morph, 0.01f) << "mirrored";
    EXPECT_NEAR(ViewportX("GuiPart_Powers/PauseBtn"), 1 - pause, 0.01f);
    EXPECT_GT(ViewportX("GuiPart_Score/ScoreText"), 0.5f) << "the score makes room on the other side";
    // A text size of 150 percent becomes a scale of 1.5; two of the HUD's parts are sampled.
    EXPECT_FLOAT_EQ(hud->GuiParts[0]->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(hud->GuiParts[5]->localScale().x, 1.5f);
    EXPECT_EQ(PlateColour("GuiPart_Score/ScoreBackplate").a, 1.0f) << "an opaque plate";
    // The morph button still answers a tap where it now stands.
    cc->Boost = 100;
    Seconds(1);
    Tap("GuiPart_PauseBtn/MorphBtn");
    // Boost was filled beforehand so that a morph is possible; a running boost time then proves
    // the tap reached the button at its mirrored place.
    EXPECT_GT(cc->ActiveBoostTime, 0) << "morphed";
    EndRun();

    // A third run with the defaults shows that the changes are undone from the scene's layout and
    // do not build up from run to run.
    Set(SettingId::LeftHanded, 0);
    Set(SettingId::HudTextSize, 100);
    Set(SettingId::HighContrastHud, 0);
    StartRun();
    EXPECT_NEAR(ViewportX("GuiPart_PauseBtn/MorphBtn"), morph, 0.01f) << "back as the scene lays it out";
    EXPECT_FLOAT_EQ(hud->GuiParts[0]->localScale().x, 1.0f);
    const engine::Color back = PlateColour("GuiPart_Score/ScoreBackplate");
    // The plate is compared with the colour read in the first run, so the high-contrast run must
    // not have lost the original.
    EXPECT_FLOAT_EQ(back.a, plate.a);
    EXPECT_FLOAT_EQ(back.r, plate.r);
}

TEST_F(SettingsGameScene, VolumesScaleTheirPlayers) {
    Set(SettingId::MusicVolume, 30);
    Set(SettingId::EffectsVolume, 60);
    // One frame passes between setting the volumes and reading them from the players.
    Frames(1);
    ASSERT_TRUE(Sound::MusicSource);
    ASSERT_TRUE(Sound::ASource);
    EXPECT_FLOAT_EQ(Sound::MusicSource->groupVolume, 0.3f);
    EXPECT_FLOAT_EQ(Sound::ASource->groupVolume, 0.6f);
    // The coin sounds have their own source but follow the effects volume.
    EXPECT_FLOAT_EQ(Sound::CoinSource->groupVolume, 0.6f);
    EXPECT_TRUE(Sound::MusicActive) << "the switch keeps its own meaning";
}

} // namespace

// --- the pop-up ---

class SettingsPopUp : public SettingsGameScene {
  protected:
    // A finger down and up on the object, where the menu camera shows it.
    void TapMenu(engine::GameObject* go) {
        // Sends a real touch at the place where the menu camera draws the object, so the button
        // must be visible there to react. A null object, as Part returns for a wrong path, fails
        // here.
        ASSERT_NE(go, nullptr);
        auto* cam = engine::GameObject::FindComponent<engine::Camera>(SceneNames::MenuCamera);
        ASSERT_NE(cam, nullptr);
        const engine::Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
        feed.TouchDown(0, {s.x, s.y});
        // A frame between down and up lets the menu see the finger held before it is lifted.
        Frames(1);
        feed.TouchUp(0, {s.x, s.y});
        Frames(2);
    }
    engine::GameObject* Part(engine::GameObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(SettingsPopUp, TheGearOpensThePopUpWhoseButtonsChangeTheSettings) {
    Seconds(2); // the menu has come in
    auto* gear = engine::GameObject::FindComponent<Menu_SettingsBtnSc>("SettingsBtn");
    ASSERT_NE(gear, nullptr);
    TapMenu(gear->gameObject());
    ASSERT_TRUE(gear->IsOpen());
    EXPECT_TRUE(GameInfo::BtnBlock) << "the menu's buttons wait";
    engine::GameObject* panel = gear->Panel();
    auto* pop = panel->GetComponent<Menu_SettingsPopSc>();
    ASSERT_NE(pop, nullptr);

    // Sound page: the music volume steps down by ten.
    engine::GameObject* volume = pop->RowOf(SettingId::MusicVolume);
    ASSERT_NE(volume, nullptr);
    TapMenu(Part(volume, "Minus"));
    EXPECT_EQ(Settings::Get(SettingId::MusicVolume), 90);
    EXPECT_EQ(Part(volume, "Value")->GetComponent<engine::TextMesh>()->text, "90 %");

    // Motion page (two pages on): the shake switch flips.
    TapMenu(Part(panel, "NextBtn"));
    TapMenu(Part(panel, "NextBtn"));
    // Two steps lead from Sound over Controls to Motion, which is why one PrevBtn further down
    // reaches the controls.
    EXPECT_EQ(pop->Page, static_cast<int>(SettingGroup::Motion));
    engine::GameObject* shake = pop->RowOf(SettingId::CameraShake);
    ASSERT_TRUE(shake->activeInHierarchy());
    TapMenu(Part(shake, "Toggle"));
    EXPECT_FALSE(Settings::On(SettingId::CameraShake));

    // Controls page: the jump key takes the next key pressed; a taken key is refused.
    TapMenu(Part(panel, "PrevBtn"));
    engine::GameObject* jump = pop->RowOf(SettingId::KeyJump);
    TapMenu(Part(jump, "Change"));
    // Capturing names the setting that waits for a key, so the next press goes to it.
    EXPECT_EQ(pop->Capturing, SettingId::KeyJump);
    feed.Key(KeyCode::S, true); // the slide key
    Frames(1);
    feed.Key(KeyCode::S, false);
    Frames(1);
    // S already slides, so the jump keeps its default W. Accepting S would put two actions on one
    // key.
    EXPECT_EQ(Settings::Key(SettingId::KeyJump), KeyCode::W);
    TapMenu(Part(jump, "Change"));
    feed.Key(KeyCode::Space, true);
    Frames(1);
    feed.Key(KeyCode::Space, false);
    Frames(1);
    EXPECT_EQ(Settings::Key(SettingId::KeyJump), KeyCode::Space);

    TapMenu(Part(panel, "Pop_Btn"));
    Seconds(0.5f); // it fades out as every pop-up does
    EXPECT_FALSE(gear->IsOpen());
    // The block must end with the pop-up, or the menu's buttons would stay dead.
    EXPECT_FALSE(GameInfo::BtnBlock);
}

TEST_F(SettingsPopUp, WaitsItsTurnDarkensTheMenuAndClosesOnTheBackKeyLikeEveryPopUp) {
    Seconds(2);
    auto* pc = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl);
    auto* gear = engine::GameObject::FindComponent<Menu_SettingsBtnSc>("SettingsBtn");
    ASSERT_NE(pc, nullptr);
    ASSERT_NE(gear, nullptr);
    // The number has to be known to the pop-up control before a request for it can be queued.
    ASSERT_TRUE(pc->HasPopUp(Menu_SettingsBtnSc::PopUpNumber));

    pc->CallPopUp(9); // the gem booster's explanation comes first
    gear->Open();
    gear->Open(); // asked for once only
    Frames(1);
    EXPECT_EQ(pc->ShownIndex(), 9);
    EXPECT_FALSE(gear->IsOpen());
    TapMenu(Part(pc->pop_activeTr.get(), "Pop_Btn"));
    Seconds(1);
    ASSERT_TRUE(gear->IsOpen()) << "next in the queue";
    // The second Open() must not have left another request waiting, or the settings would come up
    // again after closing.
    EXPECT_TRUE(pc->PopList.empty());
    EXPECT_TRUE(GameInfo::BtnBlock);
    EXPECT_GT(pc->blackplateAnim, 0.4f) << "the menu behind is darkened";
    // The panel hangs under the pop-up control like the other pop-ups.
    EXPECT_TRUE(gear->Panel()->transform()->IsChildOf(pc->transform()));

    feed.Key(KeyCode::Escape, true);
    Frames(1);
    feed.Key(KeyCode::Escape, false);
    Seconds(1);
    EXPECT_FALSE(gear->IsOpen());
    EXPECT_FALSE(GameInfo::BtnBlock);
    // The complete list in order: a doubled settings request or a quit question would add an entry
    // and fail the comparison.
    EXPECT_EQ(pc->shownLog(), (std::vector<int>{9, Menu_SettingsBtnSc::PopUpNumber}));
    EXPECT_TRUE(pc->PopList.empty()) << "the back key that closed it does not ask to quit";
}
