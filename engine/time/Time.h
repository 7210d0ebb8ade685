#pragma once
// Frame clock as scripts see it. Scaled time stands still at time scale 0; unscaled time does not.
// Inside FixedUpdate, deltaTime() is fixedDeltaTime() and time() is fixedTime().
// The frame loop (engine::Engine) drives it; game code only reads it and sets the scale.
#include <cstdint>

namespace engine {

// Values for Time::SetSleepTimeout.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Time {
  public:
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // Wall-clock seconds since start-up. With a fixed frame time (headless) it is the simulated clock,
    // so runs stay deterministic.
    static float realtimeSinceStartup();

    // Default 1. Negative and NaN values are ignored, values above 100 are capped. The frame loop
    // applies a change from the next frame on.
    static float timeScale();
    static void SetTimeScale(float scale);

    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float fixedTime();
    static double fixedTimeAsDouble();
    static bool inFixedTimeStep();
    // Caps the scaled interval of one frame (default 1/3 s) and so the fixed steps per frame.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float dt);

    // 0 before the first frame, 1 in the first frame.
    static int frameCount();
    // -1 = platform default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Screen sleep: seconds, or SleepTimeout::NeverSleep / SystemSetting.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // --- driven by the frame loop ---
    static void Reset();
    // When true, realtimeSinceStartup follows the simulated unscaled clock.
    static void UseSimulatedRealtime(bool simulated);
    // Starts a frame that lasted `realInterval` seconds of real (or simulated) time.
    static void BeginFrame(double realInterval);
    // Fixed-step scheduling: true while another step is due this frame (advances fixedTime).
    static bool BeginFixedStep();
    static void EndFixedStep();
    // Called when the per-frame step limit cut the catch-up short: drops the backlog.
    static void DropFixedBacklog();
    static int maxFixedStepsPerFrame();
};

} // namespace engine
