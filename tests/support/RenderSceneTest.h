#pragma once
// Tests that draw a scene offscreen and look at the picture: the shared GL context (the test skips
// where the machine has none), an engine at 60 frames a second, a quiet log and fresh class-wide
// state before and after.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "tests/support/GlTestContext.h"

namespace testsupport {

class RenderSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gl = SharedGl();
        if (!gl) GTEST_SKIP() << "no GL context on this machine";
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        ResetGameState();
        engine.SetFixedFrameTime(1.0 / 60.0);
    }
    void TearDown() override {
        ResetGameState();
        engine::Log::SetEcho(true);
    }

    GlTestContext* gl = nullptr;
    engine::Engine engine;
};

} // namespace testsupport
