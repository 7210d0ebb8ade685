/*
 * Plays the spawn glow at the runner's chest anchor: a quick rise, then a slower fade. AnimateSpwn
 * starts the Play routine, which calls Place each frame so the glow follows the body.
 */
#include "game/fx/FxSpwn.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/fx/FxControlSc.h"

REGISTER_COMPONENT(FxSpwn);

void FxSpwn::Describe(engine::TypeBuilder& t) {
    t.Field("Glow", &FxSpwn::Glow);
    t.Method("AnimateSpwn", &FxSpwn::AnimateSpwn);
}

void FxSpwn::Awake() {
    RunnerFx::Awake();
    if (!Glow) Glow = transform()->Find("Glow");
}

void FxSpwn::Start() {
    if (!mat_) mat_ = MaterialOf(Glow);
    if (mat_) mat_->SetRenderQueue(Queue);
    // AnimateSpwn may have run before Start, and a glow already playing must stay visible.
    if (!Playing) Show(Glow, false);
}

void FxSpwn::AnimateSpwn() {
    if (!mat_) {
        mat_ = MaterialOf(Glow);
        if (mat_) mat_->SetRenderQueue(Queue);
    }
    StartRoutine(Play());
}

void FxSpwn::Place() {
    if (!FX) return;
    transform()->SetPositionAndRotation(FX->GetAnchorPos(0), engine::Quaternion::Euler(FX->GetAnchorRot(0)) *
                                                                 engine::Quaternion::Euler(50, 60, 90));
}

engine::Routine FxSpwn::Play() {
    const int me = ++generation_;
    Playing = true;
    Show(Glow, true);
    for (float c = 0; c < 0.5f && generation_ == me;) {
        // c covers 0.5 at 2 per second, so the blend climbs from 0 to 1 in about 0.25 s; the fade
        // below takes 1 / 0.7, about 1.4 s.
        c = std::min(0.5f, c + 2 * engine::Time::deltaTime());
        Place();
        if (mat_) mat_->SetFloat("_Blend", 2 * c);
        co_await engine::NextFrame();
    }
    for (float c = 0; c < 1 && generation_ == me;) {
        c = std::min(1.0f, c + 0.7f * engine::Time::deltaTime());
        Place();
        if (mat_) mat_->SetFloat("_Blend", 1 - c);
        co_await engine::NextFrame();
    }
    // A replaced routine must not hide the glow or clear Playing, which now belong to the newer
    // one.
    if (generation_ != me) co_return;
    Show(Glow, false);
    Playing = false;
}
