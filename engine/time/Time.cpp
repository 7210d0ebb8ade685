/*
 * Keeps scaled, unscaled and fixed time in a single shared record that the static methods read and
 * change. BeginFrame moves the first two forward; BeginFixedStep then brings fixedTime up towards
 * time, one step per call, until it returns false. Each successful step needs an EndFixedStep, and
 * DropFixedBacklog discards whole steps left over if the loop stops early.
 */
#include "engine/time/Time.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
struct Clock {
    // Totals are doubles so that small frame intervals still add up accurately in long sessions;
    // the float getters narrow only on reading.
    double time = 0, deltaTime = 0;
    double unscaledTime = 0, unscaledDeltaTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool inFixed = false;
    bool simulatedRealtime = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
// Built on first use, so start is the moment of the first access, or of the latest Reset.
Clock& C() {
    static Clock clock;
    return clock;
}
} // namespace

float Time::deltaTime() {
    return C().inFixed ? C().fixedDeltaTime : (float)C().deltaTime;
}
float Time::time() {
    return C().inFixed ? (float)C().fixedTime : (float)C().time;
}
double Time::timeAsDouble() {
    return C().inFixed ? C().fixedTime : C().time;
}
float Time::unscaledDeltaTime() {
    return (float)C().unscaledDeltaTime;
}
float Time::unscaledTime() {
    return (float)C().unscaledTime;
}
double Time::unscaledTimeAsDouble() {
    return C().unscaledTime;
}

float Time::realtimeSinceStartup() {
    if (C().simulatedRealtime) return (float)C().unscaledTime;
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - C().start;
    return (float)d.count();
}

float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    if (!(scale >= 0)) return; // negative and NaN ignored
    C().timeScale = scale > 100 ? 100 : scale;
}

float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float dt) {
    // The lower bound also rejects NaN and keeps the divisions by fixedDeltaTime away from zero.
    if (dt >= 0.0001f) C().fixedDeltaTime = dt;
}
float Time::fixedTime() {
    return (float)C().fixedTime;
}
double Time::fixedTimeAsDouble() {
    return C().fixedTime;
}
bool Time::inFixedTimeStep() {
    return C().inFixed;
}
float Time::maximumDeltaTime() {
    return C().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float dt) {
    if (dt > 0) C().maximumDeltaTime = dt;
}

int Time::frameCount() {
    return C().frameCount;
}
int Time::targetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}
int Time::sleepTimeout() {
    return C().sleepTimeout;
}
void Time::SetSleepTimeout(int timeout) {
    C().sleepTimeout = timeout;
}

void Time::Reset() {
    // Settings go back to their defaults too, including simulatedRealtime, so UseSimulatedRealtime
    // has to follow Reset, not precede it.
    C() = Clock{};
}

void Time::UseSimulatedRealtime(bool simulated) {
    C().simulatedRealtime = simulated;
}

void Time::BeginFrame(double realInterval) {
    Clock& c = C();
    if (!(realInterval >= 0)) realInterval = 0;
    // The cap applies before the scale. With the defaults, a 0.5 s frame at scale 2 gives a
    // deltaTime of about 0.667, while the unscaled interval stays 0.5.
    double clamped = realInterval > c.maximumDeltaTime ? c.maximumDeltaTime : realInterval;
    c.deltaTime = clamped * c.timeScale;
    c.time += c.deltaTime;
    // Unscaled values are not clamped.
    c.unscaledDeltaTime = realInterval;
    c.unscaledTime += realInterval;
    c.frameCount += 1;
}

int Time::maxFixedStepsPerFrame() {
    // The defaults give 16.67, so 16 steps. The small addition keeps a ratio rounded down to
    // 4.99999 from losing its fifth step.
    int n = (int)std::floor(C().maximumDeltaTime / C().fixedDeltaTime + 1e-4);
    return n < 1 ? 1 : n;
}

bool Time::BeginFixedStep() {
    Clock& c = C();
    // Tolerance so that steps which land exactly on the frame time are not lost to rounding.
    if (c.fixedTime + c.fixedDeltaTime > c.time + 1e-9) return false;
    // Time advances before the step runs, so the first default step sees 0.02. With frame time
    // 0.05, steps run at 0.02 and 0.04, and 0.06 is refused.
    c.fixedTime += c.fixedDeltaTime;
    c.inFixed = true;
    return true;
}

void Time::EndFixedStep() {
    C().inFixed = false;
}

void Time::DropFixedBacklog() {
    Clock& c = C();
    double behind = c.time - c.fixedTime;
    // Only whole steps are skipped, keeping the remainder for the next frame: 0.55 behind with a
    // 0.02 step skips 27 steps and leaves 0.01.
    if (behind >= c.fixedDeltaTime) c.fixedTime += std::floor(behind / c.fixedDeltaTime) * c.fixedDeltaTime;
}

} // namespace engine
