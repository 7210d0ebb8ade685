#include "game/bot/RunScene.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/CameraPivotSc.h"
#include "game/core/Core_CameraSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_ControlsSc.h"
#include "game/core/GameInfo.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/track/Core_GeneratorSc.h"
#include "game/track/Core_PoolSc.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

RunScene RunScene::Build(engine::Scene& scene, bool keyboard) {
    RunScene r;
    r.stats = scene.CreateGameObject(SceneNames::SceneControl)->AddComponent<Core_SesStatControlSc>();

    GameObject* poolObject = scene.CreateGameObject(SceneNames::PoolControl);
    poolObject->transform()->SetPosition({0, -50, 0});
    r.pool = poolObject->AddComponent<Core_PoolSc>();

    GameObject* controls = scene.CreateGameObject(SceneNames::GameControls);
    r.controls = controls->AddComponent<Core_ControlsSc>();
    r.controls->KeyboardMode = keyboard;

    // The body: feet at its origin, a capsule one body height tall, upright.
    GameObject* bodyObject = scene.CreateGameObject(SceneNames::CharacterSubController);
    r.body = bodyObject->AddComponent<engine::Rigidbody>();
    r.body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    r.body->SetDrag(0.05f);
    auto* capsule = bodyObject->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.03f);
    capsule->SetHeight(0.16f);
    capsule->SetCenter({0, 0.08f, 0});
    GameObject* pivotObject = scene.CreateGameObject(SceneNames::CharacterPivot);
    pivotObject->transform()->SetParent(bodyObject->transform(), false);

    GameObject* runnerObject = scene.CreateGameObject(SceneNames::CharacterController);
    r.runner = runnerObject->AddComponent<Core_CharacterControllerSc>();
    scene.CreateGameObject(SceneNames::CharacterShadow);

    // Camera pivot on the runner; the camera sits behind and above it, looking down the track.
    GameObject* cameraPivot = scene.CreateGameObject(SceneNames::CameraPivot);
    r.pivot = cameraPivot->AddComponent<CameraPivotSc>();
    GameObject* camPivot = scene.CreateGameObject(SceneNames::CamPivot);
    camPivot->transform()->SetParent(cameraPivot->transform(), false);
    camPivot->transform()->SetLocalPositionAndRotation({-0.55f, 0.32f, 0}, Quaternion::Euler(22, 90, 0));
    GameObject* menuPivot = scene.CreateGameObject(SceneNames::MenuCamPivot);
    menuPivot->transform()->SetPositionAndRotation({-1.5f, 0.8f, 0.6f}, Quaternion::Euler(15, 70, 0));
    r.camera = scene.CreateGameObject(SceneNames::MainCamera)->AddComponent<Core_CameraSc>();

    // The start platform: the first tile begins 0.35 ahead of the start point.
    GameObject* start = scene.CreateGameObject(SceneNames::StartFloor);
    start->transform()->SetPosition({-0.3f, -0.03f, 0});
    start->AddComponent<engine::BoxCollider>()->SetSize({1.3f, 0.06f, 0.26f});

    r.gen = scene.CreateGameObject(SceneNames::GeneratorControl)->AddComponent<Core_GeneratorSc>();

    GameInfo::PlayerT = runnerObject->transform();
    GameInfo::PlayerSc = r.runner;
    GameInfo::Pool = r.pool;
    r.ok = r.pool->LoadTileDatabase();
    return r;
}
