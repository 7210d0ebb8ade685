/*
 * Passes the tile's ChangeType to the generator found by name; without a generator the trigger
 * does nothing.
 */
#include "game/scenery/SkyboxChanger.h"

#include "engine/scene/GameObject.h"
#include "game/utils/SceneNames.h"

void SkyboxChanger::OnTriggerEnter(engine::Collider*) {
    if (auto* gen = engine::GameObject::FindComponent<Core_GeneratorSc>(SceneNames::GeneratorControl))
        gen->ChangeSkybox(ChangeType);
}

REGISTER_COMPONENT(SkyboxChanger);
