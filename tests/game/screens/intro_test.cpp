// The first-launch intro in the game's own scene, on a save folder of its own: it plays on a
// fresh save only, never again after it (also when the program is killed before anything else is
// saved), a skip leaves one more second, and its pictures are fitted to the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/bot/InputFeed.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/scenery/ShaderWarmUpSc.h"
#include "game/screens/MenuSplashScreen.h"
#include "game/screens/Menu_IntroControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

// Plays the main scene from a temporary save folder and checks when the intro shows, how it is
// skipped and how its pictures and the splash fit the window. Launch and Kill stand for one run of
// the program: the folder outlives them, while the engine, the installed preferences and the game
// state do not. Tests about repeat launches therefore keep the folder between runs, and tests that
// loop over cases delete it after each Kill to get a fresh save again.
class IntroTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        // One folder per test: ctest runs the tests of this file side by side.
        dir = std::filesystem::temp_directory_path() /
              ("veldaro_intro_test_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        // A folder left by an aborted run with the same process id could hold the mark of an intro
        // already played.
        std::filesystem::remove_all(dir);
        engine::Input::SetState(&input);
    }
    void TearDown() override {
        // Kill comes first, so the engine is gone before the input it reads is unregistered and
        // the folder deleted. It also works when the test has already killed the program, as
        // resetting an empty pointer does nothing.
        Kill();
        engine::Screen::info() = engine::ScreenInfo{};
        engine::Input::SetState(nullptr);
        engine::Preferences::Install(nullptr);
        engine::Log::SetEcho(true);
        std::filesystem::remove_all(dir);
    }
    // Starts the program on the save folder.
    void Launch() {
        ResetGameState();
        // Installed before the scene loads, so that the scene's components find this folder's
        // saves when they decide whether to play the intro.
        engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir));
        engine_ = std::make_unique<engine::Engine>();
        engine_->SetFixedFrameTime(1.0 / 60.0);
        ASSERT_TRUE(engine_->LoadScene("Scenes/Main"));
        engine_->scene().AddFrameHook(engine::FrameHook::Input, [this] { input.Update(1.0f / 60); });
        // With an empty list the warm-up ends on its first step instead of spending a frame on
        // each shader.
        engine_->scene().FindObjectOfType<ShaderWarmUpSc>()->Shaders.clear();
        // Every launch thus returns with one second already played, which tests that count time
        // have to take off.
        Seconds(1);
    }
    // The program dies: nothing more reaches the disk.
    void Kill() {
        // The preferences go before the engine, so that nothing saved while the scene is torn down
        // passes through this folder's store.
        engine::Preferences::Install(nullptr);
        engine_.reset();
        ResetGameState();
    }
    void Seconds(float s) {
        // The half rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.9 s gives 54 frames. A negative time runs none.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i)
            engine_->RunFrame();
    }
    Menu_IntroControlSc* Intro() {
        return engine::GameObject::FindComponent<Menu_IntroControlSc>(SceneNames::IntroSystem);
    }
    // Finds the button's place on screen through the menu camera, then presses and releases on
    // separate frames. The third frame gives the release time to take effect.
    void TapSkip() {
        engine::GameObject* btn = engine::GameObject::Find(SceneNames::SkipBtn);
        ASSERT_NE(btn, nullptr);
        auto* cam = engine::GameObject::FindComponent<engine::Camera>(SceneNames::MenuCamera);
        const engine::Vector3 s = cam->WorldToScreenPoint(btn->transform()->position());
        feed.TouchDown(0, {s.x, s.y});
        engine_->RunFrame();
        feed.TouchUp(0, {s.x, s.y});
        engine_->RunFrame();
        engine_->RunFrame();
    }
    // Opens a second store on the folder, so the answer comes from what was written to disk and
    // not from values the running game still holds in memory.
    int OnDisk(const IntKey& key) {
        engine::FilePreferences disk(dir);
        return disk.GetInt(key.name, key.def);
    }
    std::filesystem::path dir;
    engine::InputState input;
    InputFeed feed;
    // The frame hook captures the fixture and updates input, so both must outlive the engine.
    // Being declared last, it is also destroyed first.
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(IntroTest, PlaysOnAFreshSaveAndNeverAgainEvenIfKilledRightAfterIt) {
    Launch();
    Menu_IntroControlSc* intro = Intro();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->Playing());
    EXPECT_TRUE(GameInfo::BtnBlock) << "the menu waits for the intro";
    EXPECT_EQ(OnDisk(SavedKeys::InroDone), 1) << "on disk as soon as it starts";

    // The intro object is gone after this, so its total time is read beforehand and the pointer is
    // not used again.
    Seconds(intro->TotalTime() + 2);
    EXPECT_EQ(Intro(), nullptr);
    EXPECT_FALSE(GameInfo::BtnBlock);
    EXPECT_EQ(OnDisk(SavedKeys::IntroSuperDone), 1);

    Kill(); // before any other save
    Launch();
    EXPECT_EQ(Intro(), nullptr);
    EXPECT_FALSE(GameInfo::BtnBlock);
    // The third launch shows that a launch without the intro does not bring it back either.
    Kill();
    Launch();
    EXPECT_EQ(Intro(), nullptr);
}

TEST_F(IntroTest, KilledDuringTheIntroItIsNotShownAgain) {
    Launch();
    ASSERT_NE(Intro(), nullptr);
    // Five seconds in, counting the one in Launch, so the intro is cut off in the middle.
    Seconds(4);
    Kill();
    Launch();
    EXPECT_EQ(Intro(), nullptr);
    EXPECT_FALSE(GameInfo::BtnBlock);
    // The default of 0 makes a missing key fail: after the relaunch the intro must count as
    // finished, though it was never watched to its end.
    EXPECT_EQ(engine::Preferences::Instance().GetInt(SavedKeys::IntroSuperDone.name, 0), 1);
}

TEST_F(IntroTest, ASkipAtAnyTimeLeavesOneSecondBeforeTheFade) {
    for (float at : {0.5f, 8.0f, 19.5f}) {
        Launch();
        Menu_IntroControlSc* intro = Intro();
        ASSERT_NE(intro, nullptr);
        // For 0.5 this is a negative time and no frame runs, so the tap comes right after Launch's
        // second. For 8 it runs 420 frames.
        Seconds(at - 1); // Launch ran one second already
        TapSkip();
        const float total = intro->TotalTime();
        // The tolerance covers the frames TapSkip runs, at most 3/60 = 0.05 s.
        EXPECT_NEAR(intro->introTime(), total - 1, 0.1f) << at;
        EXPECT_FALSE(engine::GameObject::Find(SceneNames::SkipBtn)) << "the skip button hides";
        // Together with TapSkip's three frames this makes at most 57 frames, or 0.95 s, just short
        // of the second that is left.
        Seconds(0.9f);
        EXPECT_TRUE(intro->Playing()) << at;
        Seconds(2.0f); // the second, then the backdrop's fade
        EXPECT_EQ(Intro(), nullptr) << at;
        Kill();
        // Without this the next pass would find the intro marked as played and Intro() would
        // return null.
        std::filesystem::remove_all(dir);
    }
}

TEST_F(IntroTest, PicturesAreFittedToTheWindow) {
    for (auto [w, h] : {std::pair{540, 960}, {960, 960}, {1280, 720}}) {
        // Set before Launch, so the intro meets this window size from its first frame.
        engine::Screen::info().width = w;
        engine::Screen::info().height = h;
        Launch();
        Menu_IntroControlSc* intro = Intro();
        ASSERT_NE(intro, nullptr);
        ASSERT_EQ(intro->scaleAnchors.size(), 2u);
        // In viewport coordinates the window runs from 0 to 1, so the first anchor reaches the top
        // edge at y = 1 and the second the left edge at x = 0.
        const engine::Vector3 top = intro->Cam->WorldToViewportPoint(intro->scaleAnchors[0]->position());
        const engine::Vector3 left = intro->Cam->WorldToViewportPoint(intro->scaleAnchors[1]->position());
        // Grown until one of them reached its edge (within one step), neither far past it: the
        // pictures are whole, as large as the window allows.
        const bool atTop = top.y >= 1 && top.y < 1.05f;
        const bool atLeft = left.x <= 0 && left.x > -0.05f;
        EXPECT_TRUE(atTop || atLeft) << w << "x" << h << ": " << top.y << " " << left.x;
        // Checked apart from the test above, which passes as soon as one anchor fits and would
        // miss the other lying far outside.
        EXPECT_LT(top.y, 1.05f) << w << "x" << h;
        EXPECT_GT(left.x, -0.05f) << w << "x" << h;
        // 540x960 gives 0.5625 and must stop at the left edge. The square (1) and 1280x720 (1.78)
        // must stop at the top with the left anchor still inside.
        EXPECT_EQ(atLeft, static_cast<float>(w) / h < 0.8f) << "portrait is limited by its width";
        Kill();
        std::filesystem::remove_all(dir);
    }
}

// Sets the engine up by hand because Launch would play a whole second, and the splash has to be
// measured while it is still showing.
TEST_F(IntroTest, SplashCoversTheWindowAndFadesAway) {
    for (auto [w, h] : {std::pair{540, 960}, {960, 960}, {1280, 720}}) {
        engine::Screen::info().width = w;
        engine::Screen::info().height = h;
        ResetGameState();
        engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir));
        engine_ = std::make_unique<engine::Engine>();
        engine_->SetFixedFrameTime(1.0 / 60.0);
        ASSERT_TRUE(engine_->LoadScene("Scenes/Main"));
        engine_->RunFrame();
        auto* splash = engine_->scene().FindObjectOfType<MenuSplashScreen>(true);
        ASSERT_NE(splash, nullptr);
        ASSERT_TRUE(splash->gameObject()->activeInHierarchy());
        auto* cam = splash->Cam;
        // The camera gets the window's shape first, and the next frame lets the splash fit itself
        // to it before the corners are measured.
        cam->SetTargetSize(w, h);
        engine_->RunFrame();
        // The picture's corners lie at or beyond the window's corners.
        const engine::Vector3 lo =
            cam->WorldToViewportPoint(splash->image->TransformPoint({-0.28125f, -0.5f, 0}));
        const engine::Vector3 hi =
            cam->WorldToViewportPoint(splash->image->TransformPoint({0.28125f, 0.5f, 0}));
        EXPECT_LE(lo.x, 0.001f) << w << "x" << h;
        EXPECT_LE(lo.y, 0.001f) << w << "x" << h;
        EXPECT_GE(hi.x, 0.999f) << w << "x" << h;
        EXPECT_GE(hi.y, 0.999f) << w << "x" << h;
        Seconds(3);
        // The splash is switched off, not destroyed, so its pointer can still be read here.
        EXPECT_FALSE(splash->gameObject()->activeInHierarchy()) << "gone once faded";
        Kill();
        std::filesystem::remove_all(dir);
    }
}
