/*
 * Checks how the run camera follows its pivots, blends between them, shakes and plays slow motion,
 * plus the yaw wave of TemoCam. The camera tests move a pivot or set a field on the camera, run a
 * number of frames and read back position, field of view, fog and the time values in GameInfo.
 * Frames are fixed at 1/60 s, so frame counts stand for exact times.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/CameraPivotSc.h"
#include "game/core/Core_CameraSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/core/TemoCam.h"
#include "game/utils/SceneNames.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds a scene with two pivots and a camera that has settled on the menu pivot. The pivots
// differ by 10 in x alone, so X() reads directly as the progress of a blend. The game state is
// static and outlives a test, which is why it is reset both before and after.
class CameraTest : public testing::Test {
  protected:
    engine::Engine engine;
    Core_CameraSc* cam = nullptr;
    engine::Transform* menuPivot = nullptr;
    engine::Transform* runPivot = nullptr;

    void SetUp() override {
        engine::Log::SetEcho(false);
        ResetGameState();
        engine.SetFixedFrameTime(1.0 / 60.0);
        menuPivot = GameObject::Create(SceneNames::MenuCamPivot)->transform();
        runPivot = GameObject::Create(SceneNames::CamPivot)->transform();
        menuPivot->SetPosition({0, 1, 0});
        runPivot->SetPosition({10, 1, 0});
        cam = GameObject::Create(SceneNames::MainCamera)->AddComponent<Core_CameraSc>();
        engine.RunFrames(1);
        cam->PivotSwitch_Menu();
        // Half a second for the camera to come to rest, so tests start from x = 0.
        engine.RunFrames(30);
    }
    void TearDown() override {
        ResetGameState();
        engine::Log::SetEcho(true);
    }
    float X() const { return cam->transform()->position().x; }
};

TEST_F(CameraTest, SmoothSwitchWaitsForItsStartThenBlendsOverOneSecond) {
    ASSERT_FLOAT_EQ(X(), 0);
    // The second argument is a point in game time, not a delay.
    cam->PivotSwitchSmooth(runPivot, engine::Time::time() + 0.5f);
    engine.RunFrames(27); // 0.45 s: still waiting
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
    engine.RunFrames(33); // 1.0 s: halfway through the blend
    // 60 frames have passed, 0.5 s of them in the blend: x is halfway from 0 to 10 and the field
    // of view halfway from 60 to 44.
    EXPECT_NEAR(X(), 5, 0.2f);
    EXPECT_NEAR(cam->fieldOfView, 52, 0.4f);
    EXPECT_NEAR(engine::RenderSettings::scene().fogStartDistance, 7.5f, 0.15f);
    engine.RunFrames(32); // past 1.5 s: at the run pivot
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 44);
    EXPECT_FLOAT_EQ(engine::RenderSettings::scene().fogStartDistance, 5);
    EXPECT_FLOAT_EQ(engine::RenderSettings::scene().fogEndDistance, 8);
    runPivot->SetPosition({12, 1, 0});
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(X(), 12) << "after the switch the camera follows the pivot directly";
}

TEST_F(CameraTest, HeightIsSmoothedSideMovesAreNot) {
    menuPivot->SetPosition({3, 2, 0});
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(X(), 3);
    const float y = cam->transform()->position().y;
    // One frame covers 20/60 of the height difference, so the camera reaches 1.333 on its way from
    // 1 to 2.
    EXPECT_NEAR(y, 1 + (2 - 1) * 20.0f / 60.0f, 1e-4f);
}

TEST_F(CameraTest, ShakeScalesWithTheTimeFlowAndFadesByItself) {
    cam->ShakeFactor = 0.4f;
    // The menu pivot is at x = 0, so X() is the shake offset itself.
    GameInfo::TimeFlow = 0; // paused: no shake at all
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(X(), 0);
    GameInfo::TimeFlow = 1;
    cam->ShakeFactor = 0.4f; // a second crash raises it again
    float worst = 0;
    for (int i = 0; i < 10; ++i) {
        engine.RunFrames(1);
        worst = std::max(worst, std::fabs(X()));
    }
    EXPECT_GT(worst, 0.0f);
    // The offset is limited to the shake factor times 0.05, here 0.02; the small extra allows for
    // float rounding.
    EXPECT_LE(worst, 0.4f * 0.05f + 1e-6f);
    engine.RunFrames(120);
    EXPECT_LE(cam->ShakeFactor, 0.0f) << "fades below zero and stops";
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(CameraTest, SlowMotionRunsThreeSecondsAndClearsItsShare) {
    // The flag is a one-time request that the camera clears itself once it has started.
    cam->trig = true;
    engine.RunFrames(60);
    EXPECT_GT(GameInfo::TimeSlowMo, 0.0f);
    EXPECT_FALSE(cam->trig);
    // 260 frames in all are about 4.3 s, well past the three seconds. The view ends at RunFov
    // although no pivot switch was asked for.
    engine.RunFrames(200);
    EXPECT_FLOAT_EQ(GameInfo::TimeSlowMo, 0);
    EXPECT_FLOAT_EQ(cam->fieldOfView, Core_CameraSc::RunFov);
}

// The yaw rises by one degree a second from -3 to 3 in the first 6 s and falls back in the next 6.
// At 15 s the wave is 3 s into its second round, so it gives the same 0 as at 3 s.
TEST(TemoCamTest, TriangleWaveOfThreeDegreesOverTwelveSeconds) {
    const float t[] = {0, 3, 6, 9, 12, 15};
    const float want[] = {-3, 0, 3, 0, -3, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(TemoCam::TargetYaw(t[i]), want[i]) << t[i];
}

} // namespace
