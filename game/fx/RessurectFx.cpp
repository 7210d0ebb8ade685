/*
 * Walks the skeleton of the visible model once per Animate call and emits a spark at each bone
 * that is deep enough. Animate prefers the morph mesh when it is active in the hierarchy, then
 * hands the model's root to EmitFrom, which recurses with a rising level. EmitFrom uses Particles
 * and FX unchecked, relying on the tests in Animate.
 */
#include "game/fx/RessurectFx.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/fx/FxControlSc.h"

REGISTER_COMPONENT(RessurectFx);

void RessurectFx::Describe(engine::TypeBuilder& t) {
    t.Field("Particles", &RessurectFx::Particles);
    t.Method("Animate", &RessurectFx::Animate);
}

void RessurectFx::Awake() {
    RunnerFx::Awake();
    if (!Particles) Particles = GetComponent<engine::ParticleSystem>();
}

void RessurectFx::Animate() {
    // Reset before the early returns, so a call that emits nothing reports 0.
    Emitted = 0;
    if (!Particles || !FX || !FX->CS) return;
    const Core_CharacterSubSc* body = FX->CS;
    engine::GameObject* model =
        body->MorfMesh && body->MorfMesh->activeInHierarchy() ? body->MorfMesh : body->CharacterMesh;
    if (!model) return;
    Particles->startColor = FX->FxColor;
    EmitFrom(model->transform(), 0);
}

void RessurectFx::EmitFrom(engine::Transform* t, int level) {
    if (level >= 3) {
        const float d = static_cast<float>(level - 1);
        // With a maximum size of 0.1, level 3 gives 0.08 and level 6 gives 0.05.
        const float size = std::max(0.0f, Particles->startSize.max - 0.01f * d);
        const float life = Particles->startLifetime.max - 0.1f * d;
        if (size > 0 && life > 0) {
            const engine::Vector3 at = Particles->simulationSpace == engine::ParticleSpace::World
                                           ? t->position()
                                           : Particles->transform()->InverseTransformPoint(t->position());
            Particles->EmitAt(at, engine::Vector3::zero(), size, life, FX->FxColor);
            ++Emitted;
        }
    }
    for (engine::Transform* child : t->children())
        EmitFrom(child, level + 1);
}
