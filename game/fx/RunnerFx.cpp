/*
 * Gives runner effects their container, pivot, material and visibility lookups, passing null
 * through so that callers can chain them without checks; an overriding Awake must call this one to
 * get FX.
 */
#include "game/fx/RunnerFx.h"

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/fx/FxControlSc.h"

void RunnerFx::Awake() {
    if (!FX) FX = GetComponentInParent<FxControlSc>();
}

engine::Transform* RunnerFx::Pivot() const {
    return FX && FX->CS ? FX->CS->CharacterPivot : nullptr;
}

std::shared_ptr<engine::Material> RunnerFx::MaterialOf(engine::Transform* t) {
    if (!t) return nullptr;
    auto* r = t->gameObject()->GetComponent<engine::MeshRenderer>();
    return r ? r->material() : nullptr;
}

void RunnerFx::Show(engine::Transform* t, bool show) {
    // The state test lets effects call this every frame without repeating SetActive.
    if (t && t->gameObject()->activeSelf() != show) t->gameObject()->SetActive(show);
}
