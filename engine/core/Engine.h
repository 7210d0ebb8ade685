#pragma once
// The frame loop: owns the active scene and runs frames in this order:
//   time update; pending Start; fixed steps (FixedUpdate, physics step, WaitForFixedUpdate routines);
//   input hooks; Update; routines and due Invoke calls; animation hooks; LateUpdate; render hooks;
//   end-of-frame routines. Pending Start calls run again after each phase (objects made during
//   Update start in the same frame) and deferred destruction is flushed after each phase.
// With a fixed frame time (headless: 1/60 s) a run is deterministic for a given random seed.
#include <chrono>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class Engine {
  public:
    // Resets the clock and makes a new empty scene active.
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Quits if not done yet.
    ~Engine();

    Scene& scene() { return *scene_; }

    // Replaces the scene by the one in the resource ("Scenes/Main"). On failure (logged) the new scene
    // stays empty and false is returned.
    bool LoadScene(const std::string& resourcePath);

    // Seconds per frame, or 0 to follow the wall clock.
    void SetFixedFrameTime(double seconds);
    double fixedFrameTime() const { return fixedFrameTime_; }

    // RunFrame() waits so frames start at most Time::targetFrameRate() times per second, unless
    // pacing is off (--unpaced measures what a frame costs, not the wait).
    void SetPaced(bool paced) { paced_ = paced; }
    void RunFrame();
    void RunFrame(double realInterval);
    void RunFrames(int count);

    // The game asks to quit (the runner stops at the end of the frame), here or through its scene.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_ || (scene_ && scene_->applicationQuitRequested()); }
    // OnApplicationQuit, OnDisable and OnDestroy for everything.
    void Quit();

  private:
    std::unique_ptr<Scene> scene_;
    double fixedFrameTime_ = 0;
    bool started_ = false;
    bool paced_ = true;
    bool quit_ = false;
    bool quitRequested_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
};

} // namespace engine
