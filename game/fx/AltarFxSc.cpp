/*
 * Drives the altar light's blend as the sum of two parts: Level, which Update eases every frame,
 * and ChangeValue, which the CharChange routine writes while a flash runs. Awake looks up the
 * light and its material first. Update then shows or hides the light by the sum and writes it to
 * the material only while shown.
 */
#include "game/fx/AltarFxSc.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/GameInfo.h"
#include "game/fx/FxMath.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(AltarFxSc);

void AltarFxSc::Describe(engine::TypeBuilder& t) {
    t.Field("Light", &AltarFxSc::Light);
    t.Field("CharChangeAnim", &AltarFxSc::CharChangeAnim);
    t.Method("AnimateCharChange", &AltarFxSc::AnimateCharChange);
}

void AltarFxSc::Awake() {
    if (!Light) Light = transform()->Find(SceneNames::FxAltarLight);
    if (Light)
        if (auto* r = Light->gameObject()->GetComponent<engine::MeshRenderer>()) mat_ = r->material();
}

void AltarFxSc::Update() {
    const float dt = engine::Time::deltaTime();
    wave_ += dt;
    if (GameInfo::SessionInProgress)
        Level = fx::Approach(Level, 0, 3, dt);
    else
        Level = fx::Approach(Level, fx::Triangle(wave_, 0.1f, 0.3f, 2), 2, dt);
    const float blend = Level + ChangeValue;
    // One threshold for showing and hiding, so a level resting near it cannot flicker.
    const bool shown = blend > 0.01f;
    if (Light && Light->gameObject()->activeSelf() != shown) Light->gameObject()->SetActive(shown);
    if (mat_ && shown) mat_->SetFloat("_Blend", blend);
}

void AltarFxSc::AnimateCharChange() {
    StartRoutine(CharChange());
}

engine::Routine AltarFxSc::CharChange() {
    // A newer flash raises generation_, so an older routine leaves its loop and skips the reset
    // below; otherwise two routines would write ChangeValue in turn.
    const int me = ++generation_;
    for (float f = 0; f < 1 && generation_ == me;) {
        // Capped at 1 so the curve's end is evaluated exactly, however long the last frame was.
        f = std::min(1.0f, f + engine::Time::deltaTime());
        ChangeValue = CharChangeAnim.Evaluate(f);
        co_await engine::NextFrame();
    }
    if (generation_ == me) ChangeValue = 0;
}
