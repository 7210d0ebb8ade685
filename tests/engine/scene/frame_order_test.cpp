/*
 * Logs the name of each engine phase into one shared list and compares that list with the exact
 * order expected over two consecutive frames. The component's hooks, its three routines, a delayed
 * call and the scene's physics step and frame hooks append to the same vector, so a phase that
 * moves, repeats or drops out breaks the comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

using namespace engine;

namespace {

std::vector<std::string> gOrder;

class Stepper : public Behaviour {
  public:
    void Start() override {
        gOrder.push_back("Start");
        StartRoutine(Frame());
        StartRoutine(Fixed());
        StartRoutine(End());
        // Due 0.01 after the time at which Start runs, so it can't fire in that same frame. The
        // next frame advances 0.02 and picks it up.
        Invoke([] { gOrder.push_back("Invoke"); }, 0.01f);
    }
    void FixedUpdate() override { gOrder.push_back("FixedUpdate"); }
    void Update() override { gOrder.push_back("Update"); }
    void LateUpdate() override { gOrder.push_back("LateUpdate"); }
    Routine Frame() {
        // The entry is pushed only on resumption, which puts it after the second frame's Update.
        co_await NextFrame();
        gOrder.push_back("Routine");
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate();
        gOrder.push_back("FixedRoutine");
    }
    Routine End() {
        co_await WaitForEndOfFrame();
        gOrder.push_back("EndOfFrame");
    }
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    gOrder.clear();
    Log::SetEcho(false);
    Engine engine;
    Scene& s = engine.scene();
    s.SetPhysicsStep([](float) { gOrder.push_back("Physics"); });
    s.AddFrameHook(FrameHook::Input, [] { gOrder.push_back("Input"); });
    s.AddFrameHook(FrameHook::Animation, [] { gOrder.push_back("Animation"); });
    s.AddFrameHook(FrameHook::Render, [] { gOrder.push_back("Render"); });
    s.CreateGameObject("stepper")->AddComponent<Stepper>();

    engine.RunFrame(0.02); // one fixed step: Start's routines wait for later phases of this frame
    EXPECT_EQ(gOrder,
              (std::vector<std::string>{"Start", "FixedUpdate", "Physics", "FixedRoutine", "Input", "Update",
                                        "Animation", "LateUpdate", "Render", "EndOfFrame"}));
    gOrder.clear();
    engine.RunFrame(0.02);
    // Fixed and End finished in the first frame, so their entries don't come back.
    EXPECT_EQ(gOrder, (std::vector<std::string>{"FixedUpdate", "Physics", "Input", "Update", "Routine",
                                                "Invoke", "Animation", "LateUpdate", "Render"}));
}

} // namespace
