/*
 * Shows the shield bubble under two drivers that share one fade and one blend value. Normally
 * LateUpdate steps the fade from the shield timer and writes the blend; when the timer rises to
 * 0.1 or more it starts the Activate routine, which owns both until it clears Activating. Place
 * runs in each frame the bubble shows under either driver, so the bubble follows the runner during
 * the swell. Start must have read the bubble's resting depth first, as Activate scales from it.
 */
#include "game/fx/ShieldFx.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/fx/FxControlSc.h"

using engine::Quaternion;
using engine::Vector3;

REGISTER_COMPONENT(ShieldFx);

namespace {
// Property ids looked up once (a name's id never changes), not hashed again every frame.
int BlendId() {
    static const int id = engine::Shader::PropertyToID("_Blend");
    return id;
}
} // namespace

namespace {
// Characters whose chest bone sits higher in the figure: the bubble hangs a little lower.
bool LowShield(int character) {
    return character == 8 || character == 9 || character == 14;
}
} // namespace

void ShieldFx::Describe(engine::TypeBuilder& t) {
    t.Field("Shield", &ShieldFx::Shield);
    t.Field("Glow", &ShieldFx::Glow);
    t.Field("ActiveateAnimGlow", &ShieldFx::ActiveateAnimGlow);
    t.Field("ActiveateScale", &ShieldFx::ActiveateScale);
}

void ShieldFx::Awake() {
    RunnerFx::Awake();
    if (!Shield) Shield = transform()->Find("Shield");
    if (!Glow && Shield) Glow = Shield->Find("Glow");
}

void ShieldFx::Start() {
    shieldMat_ = MaterialOf(Shield);
    glowMat_ = MaterialOf(Glow);
    if (shieldMat_) shieldMat_->SetRenderQueue(ShieldQueue);
    if (glowMat_) {
        // One above the bubble's queue, so the glow is drawn after it.
        glowMat_->SetRenderQueue(GlowQueue);
        glowMat_->SetFloat(BlendId(), 0);
    }
    Show(Glow, false); // only while a new shield swells: no draw of an unlit glow
    if (Shield) startDepth_ = Shield->localScale().z;
    Show(Shield, false);
}

void ShieldFx::LateUpdate() {
    if (!FX || !FX->CC) return;
    const float dt = engine::Time::deltaTime();
    const float timer = FX->CC->Boost_Shield;
    // Only a rise from below 0.1 counts: 0 to 10 plays the activation, a top-up from 4 to 10 does
    // not.
    if (lastTimer_ < 0.1f && timer >= 0.1f && !Activating) StartRoutine(Activate());
    lastTimer_ = timer;
    if (!Activating) {
        fade.Step(timer > 0.01f && FX->RunnerAlive(), RateIn, RateOut, dt);
        if (shieldMat_) shieldMat_->SetFloat(BlendId(), fade.v);
    }
    Show(Shield, fade.shown());
    if (fade.shown()) Place();
}

void ShieldFx::Place() {
    const bool morphed = FX->Morphed();
    const float s = FX->FxScale * (morphed ? 1.15f : 1.0f);
    transform()->SetLocalScale({s, s, s});
    if (!morphed) {
        transform()->SetPositionAndRotation(FX->GetAnchorPos(0), Quaternion::Euler(FX->GetAnchorRot(0)));
        if (Shield)
            Shield->SetLocalPositionAndRotation({0, LowShield(FX->ActiveCharacter()) ? -0.05f : -0.025f, 0},
                                                Quaternion::Euler(0, 0, 90));
    } else {
        const engine::Transform* pivot = Pivot();
        // Without a pivot the bubble is parked at Hidden instead of staying where it last was.
        if (pivot)
            transform()->SetPositionAndRotation(pivot->position() + Vector3{0, 0.3f, 0}, pivot->rotation());
        else
            transform()->SetPosition(FxControlSc::Hidden);
        // Replaces the offset and roll that the unmorphed branch leaves on the bubble.
        if (Shield) Shield->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::Euler(0, 90, 0));
    }
}

engine::Routine ShieldFx::Activate() {
    Activating = true;
    // Full fade keeps LateUpdate showing the bubble while its blend climbs from 0, and lets the
    // fade carry on from 1 afterwards without a jump.
    fade.v = 1;
    Show(Shield, true);
    Show(Glow, true);
    float t = 0;
    while (t < 1) {
        // Advances half a unit per second; the clamp makes the last pass evaluate both curves at
        // exactly 1.
        t = std::min(1.0f, t + 0.5f * engine::Time::deltaTime());
        if (shieldMat_) shieldMat_->SetFloat(BlendId(), t);
        if (glowMat_) glowMat_->SetFloat(BlendId(), ActiveateAnimGlow.Evaluate(t));
        if (Shield) {
            Vector3 sc = Shield->localScale();
            sc.z = startDepth_ * ActiveateScale.Evaluate(t);
            Shield->SetLocalScale(sc);
        }
        if (t < 1) co_await engine::NextFrame();
    }
    if (glowMat_) glowMat_->SetFloat(BlendId(), 0);
    Show(Glow, false);
    if (Shield) {
        Vector3 sc = Shield->localScale();
        sc.z = startDepth_;
        Shield->SetLocalScale(sc);
    }
    Activating = false;
}
