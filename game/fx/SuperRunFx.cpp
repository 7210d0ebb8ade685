/*
 * Draws fading streaks from the runner's anchors while Boost_InviRun is above zero. Start collects
 * the trails and stops them recording by themselves; LateUpdate then steps the fade and adds each
 * point by hand at the anchor's position.
 */
#include "game/fx/SuperRunFx.h"

#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/fx/FxControlSc.h"

REGISTER_COMPONENT(SuperRunFx);

void SuperRunFx::Describe(engine::TypeBuilder&) {}

void SuperRunFx::Start() {
    // Trails beyond the third are left alone; with fewer, the empty slots stay null and the loops
    // skip them.
    if (!Trails[0]) {
        std::size_t n = 0;
        for (engine::TrailRenderer* tr : GetComponentsInChildren<engine::TrailRenderer>(true))
            if (n < Trails.size()) Trails[n++] = tr;
    }
    for (engine::TrailRenderer* tr : Trails)
        if (tr) {
            tr->autoRecord = false;
            Show(tr->transform(), false);
        }
}

void SuperRunFx::LateUpdate() {
    if (!FX || !FX->CC) return;
    fade.Step(FX->CC->Boost_InviRun > 0.01f, RateIn, RateOut, engine::Time::deltaTime());
    const bool shown = fade.shown();
    for (std::size_t i = 0; i < Trails.size(); ++i) {
        engine::TrailRenderer* tr = Trails[i];
        if (!tr) continue;
        Show(tr->transform(), shown);
        if (!shown) continue;
        const engine::Vector3 at = FX->GetAnchorPos(Anchor[i]);
        // No streak from out of sight when the model shown changes to one without anchors.
        if (at == FxControlSc::Hidden) tr->Clear();
        tr->transform()->SetPosition(at);
        // At half fade the third trail keeps 0.15 x 0.5 = 0.075 s of points.
        tr->time = Length[i] * fade.v;
        tr->AddPoint(at, engine::Time::time());
    }
}
