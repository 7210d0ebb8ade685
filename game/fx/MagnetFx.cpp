/*
 * Drives a spinning spiral from one fade value, which LateUpdate steps from the magnet timer and
 * then feeds into visibility, spin, material blend and particle alpha. Awake resolves the
 * transforms, Start caches materials and particle systems and hides the spiral, and LateUpdate
 * works from those caches. A missing child or renderer leaves a null that the later steps skip.
 */
#include "game/fx/MagnetFx.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/fx/FxControlSc.h"

REGISTER_COMPONENT(MagnetFx);

namespace {
// Property ids looked up once (a name's id never changes), not hashed again every frame.
int BlendId() {
    static const int id = engine::Shader::PropertyToID("_Blend");
    return id;
}
} // namespace

void MagnetFx::Describe(engine::TypeBuilder& t) {
    t.Field("Spiral", &MagnetFx::Spiral);
    t.Field("SpiralSub", &MagnetFx::SpiralSub);
    t.Field("BlendAnim", &MagnetFx::BlendAnim);
}

void MagnetFx::Awake() {
    RunnerFx::Awake();
    if (!Spiral) Spiral = transform()->Find("Fx_Magnet_Spiral");
    if (!SpiralSub && Spiral) SpiralSub = Spiral->Find("Fx_Magnet_Spiral_Sub");
}

void MagnetFx::Start() {
    spiralMat_ = MaterialOf(Spiral);
    subMat_ = MaterialOf(SpiralSub);
    for (auto& m : {spiralMat_, subMat_})
        if (m) m->SetRenderQueue(Queue);
    // Systems past the array's size are ignored; unfilled slots stay null.
    std::size_t n = 0;
    for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>(true))
        if (n < particles_.size()) particles_[n++] = p;
    Show(Spiral, false);
}

void MagnetFx::LateUpdate() {
    if (!FX || !FX->CC) return;
    const float dt = engine::Time::deltaTime();
    // A dead runner fades the spiral out even with magnet time left.
    fade.Step(FX->CC->Boost_Magnet > 0.01f && FX->RunnerAlive(), RateIn, RateOut, dt);
    Show(Spiral, fade.shown());
    if (!fade.shown()) return;
    // At fade 0.5 and dt 0.02 this adds 4 degrees; the wrap keeps Angle within one turn for
    // BlendAnim.
    Angle = std::fmod(Angle + 400 * fade.v * dt, 360.0f);
    transform()->SetPosition(FX->GetAnchorPos(0));
    if (Spiral) Spiral->SetLocalEulerAngles({0, Angle, 0});
    if (spiralMat_) spiralMat_->SetFloat(BlendId(), BlendAnim.Evaluate(Angle) * fade.v);
    if (subMat_) subMat_->SetFloat(BlendId(), fade.v);
    for (engine::ParticleSystem* p : particles_)
        if (p) p->startColor.a = fade.v;
}
