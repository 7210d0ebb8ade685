/*
 * Drives an Engine frame by frame with chosen frame times and checks the static Time clock and the
 * number of fixed steps. A frame's time is clamped, then scaled, and fixed steps of 0.02 s are run
 * from what has accumulated. The tests create their own Engine and expect frame counts and scale
 * to start afresh with it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

using namespace engine;

namespace {

class FixedCounter : public Behaviour {
  public:
    int fixed = 0;
    float fixedDelta = -1;
    float fixedTime = -1;
    // Time is sampled inside the callback because deltaTime and time report the fixed clock only
    // while a step runs. The starting values of -1 make a step that never ran visible.
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = Time::deltaTime();
        fixedTime = Time::time();
    }
};

struct StepCase {
    double frameTime;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, StepCountForFrameTime) {
    const StepCase c = GetParam();
    Engine engine;
    auto* counter = engine.scene().CreateGameObject("c")->AddComponent<FixedCounter>();
    int physics = 0;
    // The physics callback must run once per FixedUpdate and with the same 0.02 s step, so both
    // counters are held to one expected number.
    engine.scene().SetPhysicsStep([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        ++physics;
    });
    for (int i = 0; i < c.frames; ++i)
        engine.RunFrame(c.frameTime);
    EXPECT_EQ(counter->fixed, c.expectedSteps);
    EXPECT_EQ(physics, c.expectedSteps);
}

// Three frames of 0.01 s add up to 0.03 s, which holds one step. A clamped frame of 1/3 s holds 16
// steps with 0.0133 s over; the expected 32 means that the second frame gains no 17th step from
// that remainder.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(StepCase{1.0 / 60, 60, 50}, // 1 s of 60 Hz frames
                                           StepCase{0.05, 10, 25},     // 2 or 3 steps a frame
                                           StepCase{0.01, 3, 1},       // fast frames: some without a step
                                           StepCase{1.0, 2, 32},       // clamped to 1/3 s: 16 steps each
                                           StepCase{0.0, 10, 0}));

TEST(TimeTest, DeltaTimeIsClampedScaledAndTheScaleAppliesNextFrame) {
    Engine engine;
    engine.RunFrame(1.0);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f, 1e-6) << "unscaled time is not clamped";
    EXPECT_EQ(Time::frameCount(), 1);

    // The new scale can be read back at once, but deltaTime changes with the next frame: 0.1 * 0.5
    // = 0.05.
    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    engine.RunFrame(0.1);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6);

    Time::SetTimeScale(-2); // ignored
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    Time::SetTimeScale(1000);
    EXPECT_FLOAT_EQ(Time::timeScale(), 100.0f);

    Time::SetTimeScale(0);
    float before = Time::time();
    float unscaled = Time::unscaledTime();
    engine.RunFrame(0.1);
    // Exact equality is fair here, since a scale of 0 adds nothing to the scaled clock while the
    // unscaled one moves on by 0.1.
    EXPECT_EQ(Time::time(), before);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), unscaled + 0.1f, 1e-5);
}

TEST(TimeTest, FixedUpdateSeesTheFixedClockAndStopsAtScaleZero) {
    Engine engine;
    auto* counter = engine.scene().CreateGameObject("c")->AddComponent<FixedCounter>();
    // A frame of 0.05 s holds two steps, ending at 0.02 and 0.04, so the last fixed time seen is
    // 0.04 and 0.01 s is left over.
    engine.RunFrame(0.05);
    EXPECT_EQ(counter->fixed, 2);
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
    EXPECT_NEAR(counter->fixedTime, 0.04f, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6) << "outside the fixed step the frame's values come back";

    Time::SetTimeScale(0);
    engine.RunFrames(10);
    EXPECT_EQ(counter->fixed, 2);
}

TEST(TimeTest, FixedFrameTimeIsDeterministic) {
    Engine engine;
    engine.SetFixedFrameTime(1.0 / 60);
    engine.RunFrames(600);
    EXPECT_NEAR(Time::timeAsDouble(), 10.0, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 10.0f, 1e-4) << "simulated clock in fixed mode";
    EXPECT_EQ(Time::frameCount(), 600);
}

} // namespace
