#pragma once
// A whole run scene (pool, generator, runner and body, controls, camera) on the shipped content,
// with a fixed 1/60 s frame and a seeded random generator.
#include "engine/core/Engine.h"
#include "game/bot/RunScene.h"

#include <gtest/gtest.h>

#include <cstdint>

class RunnerSceneFixture : public testing::Test {
  protected:
    engine::Engine engine;
    RunScene run;

    void SetUp() override;
    void TearDown() override;
    // Builds the scene; the random generator starts from the seed. With `inputUpdate` the input
    // state is updated every frame as the program does (a RunSession does it itself).
    void Build(uint32_t seed = 1, bool keyboard = false, bool inputUpdate = false);
    void Frames(int n) { engine.RunFrames(n); }
    // Starts a run the way the run start does and waits until the runner runs.
    void StartRun();
};
