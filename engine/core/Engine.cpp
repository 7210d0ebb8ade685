/*
 * Runs the scene through one frame after another. The RunFrame() without arguments decides how
 * long the frame lasted (a fixed length, 1/60 s for the first one, or the measured wall-clock gap)
 * and hands that interval to RunFrame(double), which drives the clock, the scene phases and the
 * audio mix. The scene is flushed of destroyed objects between phases, so a later phase does not
 * meet what an earlier one removed.
 */
#include "engine/core/Engine.h"

#include <thread>

#include "engine/audio/Audio.h"
#include "engine/data/SceneData.h"
#include "engine/time/Time.h"

namespace engine {

Engine::Engine() {
    Time::Reset();
    scene_ = std::make_unique<Scene>();
    scene_->SetActive();
}

Engine::~Engine() {
    // Quit has to come before the reset, because it needs the scene alive to deliver its shutdown
    // calls.
    Quit();
    scene_.reset();
}

bool Engine::LoadScene(const std::string& path) {
    // The old scene is destroyed before its successor is built, so references obtained from
    // scene() earlier are dead after this. Clearing quit_ lets the new scene get its own Quit.
    scene_.reset();
    scene_ = std::make_unique<Scene>();
    scene_->SetActive();
    quit_ = false;
    return data::LoadScene(*scene_, path);
}

void Engine::SetFixedFrameTime(double seconds) {
    fixedFrameTime_ = seconds > 0 ? seconds : 0;
    Time::UseSimulatedRealtime(fixedFrameTime_ > 0);
}

void Engine::RunFrame() {
    if (fixedFrameTime_ > 0) {
        RunFrame(fixedFrameTime_);
        return;
    }
    using Clock = std::chrono::steady_clock;
    if (!started_) {
        // The first frame counts as one 60 Hz frame rather than the whole loading time.
        started_ = true;
        lastFrame_ = Clock::now();
        RunFrame(1.0 / 60.0);
        return;
    }
    int fps = Time::targetFrameRate();
    if (fps > 0 && paced_) {
        // At a target of 50 the next start is 20 ms after the last one; if the frame already took
        // 25 ms, that moment has passed and the sleep returns at once.
        auto next = lastFrame_ +
                    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
    Clock::time_point now = Clock::now();
    double interval = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    RunFrame(interval);
}

void Engine::RunFrame(double realInterval) {
    Scene& s = *scene_;
    s.SetActive();
    Time::BeginFrame(realInterval);
    s.BeginFrame();
    s.RunPendingStarts();

    // The cap bounds the catch-up work of one frame, however long the interval was.
    const int maxSteps = Time::maxFixedStepsPerFrame();
    int steps = 0;
    while (steps < maxSteps && Time::BeginFixedStep()) {
        s.RunFixedUpdate();
        s.FlushDestroyed();
        s.RunPhysicsStep(Time::fixedDeltaTime());
        s.routines().FixedStepDone();
        s.routines().ResumeFixedStep();
        s.FlushDestroyed();
        Time::EndFixedStep();
        s.RunPendingStarts();
        ++steps;
    }
    if (steps == maxSteps) Time::DropFixedBacklog();

    s.RunHooks(FrameHook::Input);
    s.FlushDestroyed();
    s.invokes().RunBeforeUpdate();
    s.RunUpdate();
    s.FlushDestroyed();
    s.RunPendingStarts();
    s.routines().ResumeFrame();
    s.invokes().RunDue(Time::timeAsDouble());
    s.FlushDestroyed();
    s.RunPendingStarts();
    s.RunHooks(FrameHook::Animation);
    s.FlushDestroyed();
    s.RunLateUpdate();
    s.FlushDestroyed();
    s.RunPendingStarts();
    s.RunHooks(FrameHook::Render);
    s.routines().ResumeEndOfFrame();
    s.FlushDestroyed();
    s.EndFrame();
    Audio::EndFrame(realInterval); // the mix follows this frame's players
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested(); ++i)
        RunFrame();
}

void Engine::Quit() {
    if (quit_ || !scene_) return;
    // Set before the scene is told, so a nested call, or the destructor after an explicit Quit,
    // does not run the shutdown twice.
    quit_ = true;
    scene_->Quit();
}

} // namespace engine
