/*
 * Plays a timed spiral burst as a routine, started by each CallPickUp. Starting a burst raises
 * generation_, and an older routine that finds a newer number leaves the spiral alone and ends.
 * The newest one therefore owns the transform, the material and Playing, and does the clean-up.
 */
#include "game/fx/PickUpFx.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/fx/FxControlSc.h"

using engine::Vector3;

REGISTER_COMPONENT(PickUpFx);

void PickUpFx::Describe(engine::TypeBuilder& t) {
    t.Field("Spiral", &PickUpFx::Spiral);
    t.Field("BlendAnim", &PickUpFx::BlendAnim);
    t.Method("CallPickUp", &PickUpFx::CallPickUp);
}

void PickUpFx::Awake() {
    RunnerFx::Awake();
    if (!Spiral) Spiral = transform()->Find("Fx_Spiral");
}

void PickUpFx::Start() {
    if (!mat_) mat_ = MaterialOf(Spiral);
    // Hiding the spiral here would cut off a burst already under way.
    if (!Playing) Show(Spiral, false);
}

void PickUpFx::CallPickUp() {
    ++Calls;
    if (!mat_) mat_ = MaterialOf(Spiral);
    StartRoutine(Play());
}

engine::Routine PickUpFx::Play() {
    const int me = ++generation_;
    Playing = true;
    Show(Spiral, true);
    float left = 1;
    while (left > 0 && generation_ == me) {
        if (FX && !FX->RunnerAlive() && FX->CC) break;
        const float progress = 1 - left;
        if (const engine::Transform* pivot = Pivot())
            transform()->SetPosition(pivot->position() + Vector3{0, 0.1f, 0});
        if (Spiral) {
            // Grows from 0.85 towards 1.25; halfway through it is 1.05.
            const float s = 0.85f + 0.4f * progress;
            Spiral->SetLocalScale({s, s, s});
            Spiral->Rotate(0, 600 * engine::Time::deltaTime(), 0);
        }
        if (mat_) mat_->SetFloat("_Blend", BlendAnim.Evaluate(progress));
        co_await engine::NextFrame();
        left -= 0.5f * engine::Time::deltaTime();
    }
    // A replaced routine must not switch off its successor's spiral.
    if (generation_ != me) co_return;
    if (mat_) mat_->SetFloat("_Blend", 0);
    Show(Spiral, false);
    Playing = false;
}
