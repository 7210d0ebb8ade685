#include "tests/support/TrackSceneFixture.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameState.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;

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

void TrackSceneFixture::BuildScene(bool withGenerator) {
    engine::Scene& scene = engine.scene();
    GameObject* poolObject = scene.CreateGameObject(SceneNames::PoolControl);
    poolObject->transform()->SetPosition({0, -50, 0});
    pool = poolObject->AddComponent<Core_PoolSc>();
    coins = scene.CreateGameObject(SceneNames::CoinControl)->AddComponent<RecordingCoinControl>();
    GameObject* runnerObject = scene.CreateGameObject(SceneNames::CharacterController);
    runner = runnerObject->AddComponent<Core_CharacterControllerSc>();
    player = runnerObject->transform();
    GameInfo::PlayerT = player;
    GameInfo::PlayerSc = runner;
    GameInfo::Pool = pool;
    if (withGenerator)
        gen = scene.CreateGameObject(SceneNames::GeneratorControl)->AddComponent<Core_GeneratorSc>();
    Frames(1); // Start hooks
}

void TrackSceneFixture::PlaceRunner(const engine::Vector3& p, float yaw) {
    player->SetPositionAndRotation(p, engine::Quaternion::Euler(0, yaw, 0));
}
