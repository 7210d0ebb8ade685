/*
 * Loads a data scene, finds its parts by object name and puts the runner and the pool into
 * GameInfo, where the bot and the session look for them. Both Load overloads end in FindParts, and
 * Build starts from the path overload, then insists on a complete set of parts and loads the tile
 * database. The result comes back by value, so ok has to be checked before its pointers are used.
 */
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

// Null when no object has the name and also when the object lacks the component.
template <class T> T* On(engine::Scene& scene, const char* name) {
    engine::GameObject* go = scene.Find(name, true);
    return go ? go->GetComponent<T>() : nullptr;
}

} // namespace

void RunScene::FindParts(engine::Scene& scene) {
    stats = On<Core_SesStatControlSc>(scene, SceneNames::SceneControl);
    pool = On<Core_PoolSc>(scene, SceneNames::PoolControl);
    controls = On<Core_ControlsSc>(scene, SceneNames::GameControls);
    body = On<engine::Rigidbody>(scene, SceneNames::CharacterSubController);
    runner = On<Core_CharacterControllerSc>(scene, SceneNames::CharacterController);
    pivot = On<CameraPivotSc>(scene, SceneNames::CameraPivot);
    camera = On<Core_CameraSc>(scene, SceneNames::MainCamera);
    gen = On<Core_GeneratorSc>(scene, SceneNames::GeneratorControl);
    // The registry is written only for parts that were found: a scene without a runner leaves the
    // earlier PlayerT and PlayerSc in place.
    if (runner) {
        GameInfo::PlayerT = runner->transform();
        GameInfo::PlayerSc = runner;
    }
    if (pool) GameInfo::Pool = pool;
}

RunScene RunScene::Load(engine::Scene& scene, const std::string& path) {
    RunScene r;
    if (!engine::data::LoadScene(scene, path)) return r;
    r.FindParts(scene);
    r.ok = true;
    return r;
}

RunScene RunScene::Load(engine::Scene& scene, const engine::Json& doc, const std::string& source) {
    RunScene r;
    if (!engine::data::LoadSceneJson(scene, doc, source)) return r;
    r.FindParts(scene);
    r.ok = true;
    return r;
}

RunScene RunScene::Build(engine::Scene& scene, bool keyboard) {
    RunScene r = Load(scene, Path);
    // Load has set ok for the scene alone. It is cleared so that a missing part returns false, and
    // only the tile database can set it again.
    r.ok = false;
    if (!r.stats || !r.pool || !r.controls || !r.body || !r.runner || !r.pivot || !r.camera || !r.gen)
        return r;
    // Before the controls' first frame, which reads it.
    r.controls->KeyboardMode = keyboard;
    r.ok = r.pool->LoadTileDatabase();
    return r;
}
