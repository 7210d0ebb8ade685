/*
 * Poses one picture for a time given by the caller; it has no Update, so the picture moves only
 * when Apply is called. TakeMaterial has to find a material first for the blend to be written,
 * while the position works without it.
 */
#include "game/screens/FrameAnimation.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(FrameAnimation);

void FrameAnimation::Describe(engine::TypeBuilder& t) {
    t.Field("FrameTr", &FrameAnimation::FrameTr);
    t.Field("StartTime", &FrameAnimation::StartTime);
    t.Field("Xpos", &FrameAnimation::Xpos);
    t.Field("Blend", &FrameAnimation::Blend);
}

void FrameAnimation::Awake() {
    if (!FrameTr) FrameTr = transform();
}

void FrameAnimation::TakeMaterial() {
    if (auto* r = FrameTr ? FrameTr->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr)
        FrameMat = r->material();
}

void FrameAnimation::Apply(float t) {
    if (!FrameTr) return;
    // Negative before StartTime: t = 2 with a StartTime of 5 gives -3, so the curves also decide
    // how the picture waits.
    const float local = t - StartTime;
    engine::Vector3 p = FrameTr->localPosition();
    p.x = Xpos.Evaluate(local);
    FrameTr->SetLocalPosition(p);
    static const int blend = engine::Shader::PropertyToID("_Blend");
    if (FrameMat) FrameMat->SetFloat(blend, Blend.Evaluate(local));
}
