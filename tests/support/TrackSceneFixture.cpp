/*
 * Loads the track scene and hands its main objects to the test. SetUp saves the resource root, the
 * test may choose another with UseContent, and BuildScene then loads from it; TearDown puts the
 * saved root back.
 */
#include "tests/support/TrackSceneFixture.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameState.h"
#include "game/utils/SceneNames.h"
#include "tests/support/FixtureScene.h"

void TrackSceneFixture::SetUp() {
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    engine.SetFixedFrameTime(1.0 / 60.0);
    savedRoot = engine::Resources::Root();
    ResetGameState();
}

void TrackSceneFixture::TearDown() {
    ResetGameState();
    engine::Resources::SetRoot(savedRoot);
    engine::Log::SetEcho(true);
}

// The filter is asked by object name and drops only the generator when withGenerator is false.
void TrackSceneFixture::BuildScene(bool withGenerator) {
    RunScene run =
        testsupport::LoadFixtureScene(engine.scene(), "Track", [withGenerator](const std::string& name) {
            return withGenerator || name != SceneNames::GeneratorControl;
        });
    pool = run.pool;
    gen = run.gen;
    runner = run.runner;
    // These checks come before the pointers are used; a failure leaves BuildScene early.
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(runner, nullptr);
    player = runner->transform();
    coins = engine.scene().Find(SceneNames::CoinControl)->GetComponent<RecordingCoinControl>();
    ASSERT_NE(coins, nullptr);
    Frames(1); // Start hooks
}

void TrackSceneFixture::PlaceRunner(const engine::Vector3& p, float yaw) {
    player->SetPositionAndRotation(p, engine::Quaternion::Euler(0, yaw, 0));
}
