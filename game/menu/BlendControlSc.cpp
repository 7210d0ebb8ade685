/*
 * Runs the flash as two coroutines that sample one curve and write the result to the material's
 * "_Blend". Awake has to come first, as it looks up the property id and, if no material was set,
 * takes one from the objects. Without a material both routines keep their timing and still show or
 * hide the objects.
 */
#include "game/menu/BlendControlSc.h"

#include "engine/render/Shader.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/settings/Settings.h"

REGISTER_COMPONENT(BlendControlSc);

namespace {
// With reduced flashing the flash keeps its timing (the run's end waits on it) but rises only
// this far.
constexpr float kCalmPeak = 0.45f;
float Flash(float v) {
    return Settings::On(SettingId::ReducedFlashing) ? v * kCalmPeak : v;
}
} // namespace

void BlendControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("Objects", &BlendControlSc::Objects);
    t.Field("GlowAnim", &BlendControlSc::GlowAnim);
}

void BlendControlSc::Awake() {
    blendId_ = engine::Shader::PropertyToID("_Blend");
    // A material that is already set wins; otherwise the first object with a MeshRenderer supplies
    // it.
    if (!blandMat)
        for (engine::GameObject* go : Objects)
            if (auto* r = go ? go->GetComponent<engine::MeshRenderer>() : nullptr) {
                blandMat = r->material();
                break;
            }
}

void BlendControlSc::ShowObjects(bool on) {
    for (engine::GameObject* go : Objects)
        if (go) go->SetActive(on);
}

engine::Routine BlendControlSc::AnimateSplashIn() {
    ++splashIns;
    ShowObjects(true);
    float timer = 0;
    // At 3 units per second the rise lasts about 0.17 s.
    while (timer < 0.5f) {
        timer += 3 * engine::Time::deltaTime();
        if (blandMat) blandMat->SetFloat(blendId_, Flash(GlowAnim.Evaluate(timer)));
        co_await engine::NextFrame();
    }
}

engine::Routine BlendControlSc::AnimateSplashOut() {
    float timer = 0;
    while (timer < 0.5f) {
        timer += 3 * engine::Time::deltaTime();
        // The fall reads the curve backwards from 0.7 to about 0.2, so timer 0.1 samples 0.6.
        if (blandMat) blandMat->SetFloat(blendId_, Flash(GlowAnim.Evaluate(0.7f - timer)));
        co_await engine::NextFrame();
    }
    ShowObjects(false);
}
