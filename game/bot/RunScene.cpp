#include "game/bot/RunScene.h"

#include "engine/data/SceneData.h"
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

namespace {

template <class T> T* On(engine::Scene& scene, const char* name) {
    engine::GameObject* go = scene.Find(name, true);
    return go ? go->GetComponent<T>() : nullptr;
}

} // namespace

RunScene RunScene::Build(engine::Scene& scene, bool keyboard) {
    RunScene r;
    if (!engine::data::LoadScene(scene, Path)) return r;
    r.stats = On<Core_SesStatControlSc>(scene, SceneNames::SceneControl);
    r.pool = On<Core_PoolSc>(scene, SceneNames::PoolControl);
    r.controls = On<Core_ControlsSc>(scene, SceneNames::GameControls);
    r.body = On<engine::Rigidbody>(scene, SceneNames::CharacterSubController);
    r.runner = On<Core_CharacterControllerSc>(scene, SceneNames::CharacterController);
    r.pivot = On<CameraPivotSc>(scene, SceneNames::CameraPivot);
    r.camera = On<Core_CameraSc>(scene, SceneNames::MainCamera);
    r.gen = On<Core_GeneratorSc>(scene, SceneNames::GeneratorControl);
    if (!r.stats || !r.pool || !r.controls || !r.body || !r.runner || !r.pivot || !r.camera || !r.gen)
        return r;
    // Before the controls' first frame, which reads it.
    r.controls->KeyboardMode = keyboard;

    GameInfo::PlayerT = r.runner->transform();
    GameInfo::PlayerSc = r.runner;
    GameInfo::Pool = r.pool;
    r.ok = r.pool->LoadTileDatabase();
    return r;
}
