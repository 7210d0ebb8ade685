// The tutorial's skip button in the game scene from an empty save: it slides in under the distance
// panel while the tutorial runs, a tap ends the tutorial and marks it done, and once the tutorial is
// done the button stays hidden at the start of every run.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/bot/InputFeed.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/scenery/ShaderWarmUpSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;

namespace {
class TutorialSkip : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::Preferences::Install(nullptr); // an empty save: level 1, the tutorial runs
        ResetGameState();
        engine::Input::SetState(&input);
        engine_ = std::make_unique<engine::Engine>();
        engine_->SetFixedFrameTime(1.0 / 60.0);
        ASSERT_TRUE(engine_->LoadScene("Scenes/Main"));
        engine_->scene().AddFrameHook(engine::FrameHook::Input, [this] { input.Update(1.0f / 60); });
        engine_->scene().FindObjectOfType<ShaderWarmUpSc>()->Shaders.clear();
        sc = engine_->scene().FindObjectOfType<Core_SceneControlSc>();
        Seconds(2);
    }
    void TearDown() override {
        engine_.reset();
        ResetGameState();
        engine::Input::SetState(nullptr);
        engine::Preferences::Install(nullptr);
        engine::Log::SetEcho(true);
    }
    void Seconds(float s) { engine_->RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    void StartRun() {
        sc->PreActivateSession();
        Seconds(0.5f);
        sc->StartRoutine(sc->ActivateGameSession());
        Seconds(1.2f);
    }
    // Where the button shows on the screen (viewport), through the HUD camera.
    engine::Vector3 OnScreen() {
        auto* cam = GameObject::Find(SceneNames::GuiCamera)->GetComponent<engine::Camera>();
        return cam->WorldToViewportPoint(
            GameObject::FindIncludingInactive("TutSkipBtn")->transform()->position());
    }
    engine::InputState input;
    InputFeed feed;
    std::unique_ptr<engine::Engine> engine_;
    Core_SceneControlSc* sc = nullptr;
};
} // namespace

TEST_F(TutorialSkip, TheButtonSlidesInDuringTheTutorialAndATapSkipsIt) {
    StartRun();
    auto* tut = engine_->scene().FindObjectOfType<Core_TutorialControlSc>();
    ASSERT_TRUE(tut->TutorialActive);
    Seconds(1);
    const engine::Vector3 v = OnScreen();
    EXPECT_GT(v.y, 0.65f) << "in the upper part";
    EXPECT_LT(v.y, 0.95f) << "inside the screen, under the distance panel";
    EXPECT_NEAR(v.x, 0.5f, 0.05f);

    const engine::Vector3 s =
        GameObject::Find(SceneNames::GuiCamera)
            ->GetComponent<engine::Camera>()
            ->WorldToScreenPoint(GameObject::Find("TutSkipBtn")->transform()->position());
    feed.TouchDown(0, {s.x, s.y});
    Seconds(0.02f);
    feed.TouchUp(0, {s.x, s.y});
    Seconds(0.1f);
    EXPECT_FALSE(tut->TutorialActive);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(SavedKeys::Read(SavedKeys::Tut(k)), 1) << k;
    Seconds(2);
    EXPECT_GT(OnScreen().y, 1.0f) << "slid out above the screen";

    sc->DeactivateSession(false);
    Seconds(3);
    StartRun();
    EXPECT_EQ(GameObject::Find("TutSkipBtn"), nullptr) << "hidden once the tutorial is done";
}
