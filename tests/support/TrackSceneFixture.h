#pragma once
// The track's partners from data (tests/support/scenes/Track.json): pool, generator, recording soul
// placement and the runner, and the registry pointing at them. Content comes from the given folder
// (default: the shipped content).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/track/Core_GeneratorSc.h"
#include "game/track/Core_PoolSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "tests/support/RecordingCoinControl.h"

#include <gtest/gtest.h>

#include <filesystem>

class TrackSceneFixture : public testing::Test {
  protected:
    engine::Engine engine;
    std::filesystem::path savedRoot;
    Core_PoolSc* pool = nullptr;
    Core_GeneratorSc* gen = nullptr;
    RecordingCoinControl* coins = nullptr;
    Core_CharacterControllerSc* runner = nullptr;
    engine::Transform* player = nullptr;

    void SetUp() override;
    void TearDown() override;
    // Builds the partners; call after choosing the content folder.
    void BuildScene(bool withGenerator = true);
    void UseContent(const std::filesystem::path& root) { engine::Resources::SetRoot(root); }
    // Runs frames of 1/60 s.
    void Frames(int n) { engine.RunFrames(n); }
    void PlaceRunner(const engine::Vector3& p, float yaw = 0);
};
