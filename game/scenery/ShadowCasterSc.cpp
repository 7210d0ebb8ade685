/*
 * On entry it finds the runner's component by scene name and writes into its fields directly, as
 * either heat or shadow. The values are a snapshot of that moment, and a later caster of the same
 * kind overwrites them.
 */
#include "game/scenery/ShadowCasterSc.h"

#include <algorithm>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/utils/SceneNames.h"

void ShadowCasterSc::OnTriggerEnter(engine::Collider*) {
    auto* body = engine::GameObject::FindComponent<Core_CharacterSubSc>(SceneNames::CharacterSubController);
    if (!body) return;
    float radius = 0;
    if (auto* sphere = GetComponent<engine::SphereCollider>()) {
        // The radius as the trigger has it in the world (a sphere takes the largest scale).
        const engine::Vector3 s = transform()->lossyScale();
        // A radius of 0.5 under scale (1, -3, 2) gives 1.5; without a sphere collider the radius
        // stays 0.
        radius = sphere->radius() * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    }
    if (castHeat) {
        body->HeatCasterPos = transform()->position();
        body->HeatCasterR = radius;
        body->HeatCasterPow = heatPow;
    } else {
        body->ShadowCasterPos = transform()->position();
        body->ShadowCasterR = radius;
    }
}

REGISTER_COMPONENT(ShadowCasterSc);
