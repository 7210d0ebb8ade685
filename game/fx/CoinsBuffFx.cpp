/*
 * Moves ten souls along a closed path of world points. Start fills the parallel arrays Souls,
 * Param and Roll, one slot per soul, and looks up the camera; Update then advances each Param and
 * turns it into a position. Without a soul to copy or without points, Update does nothing.
 */
#include "game/fx/CoinsBuffFx.h"

#include "engine/curve/Spline.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/fx/FxMath.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(CoinsBuffFx);

void CoinsBuffFx::Describe(engine::TypeBuilder& t) {
    t.Field("Points", &CoinsBuffFx::Points);
    t.Field("Soul", &CoinsBuffFx::Soul);
}

void CoinsBuffFx::Start() {
    if (!Soul && transform()->childCount() > 0) Soul = transform()->GetChild(0);
    if (!Soul) return;
    // Seeded from the instance ID, so two streams get different rolls and sizes.
    fx::Random rng(static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u);
    for (int i = 0; i < Count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        engine::Transform* s = i == 0 ? Soul : nullptr;
        if (!s) {
            engine::GameObject* copy = engine::Object::Instantiate(Soul->gameObject(), transform());
            s = copy->transform();
        }
        Souls[k] = s;
        Param[k] = 0.1f * static_cast<float>(i);
        Roll[k] = static_cast<float>(rng.Range(0, 360)) + 10.0f * static_cast<float>(i);
        const float size = rng.Range(0.25f, 0.4f);
        s->SetLocalScale({size, size, size});
    }
    // Sized once here, while Update writes one entry per point, so Points must not grow after
    // Start.
    world_.resize(Points.size());
    if (engine::GameObject* cam = engine::GameObject::Find(SceneNames::MainCamera))
        camera_ = cam->transform();
}

void CoinsBuffFx::Update() {
    if (!Soul || Points.empty()) return;
    // Converted anew each frame so the path follows the object when it moves.
    for (std::size_t i = 0; i < Points.size(); ++i)
        world_[i] = transform()->TransformPoint(Points[i]);
    const float dt = engine::Time::deltaTime();
    for (std::size_t k = 0; k < Souls.size(); ++k) {
        engine::Transform* s = Souls[k];
        if (!s) continue;
        Param[k] += 0.1f * dt;
        if (Param[k] > 0.999f) Param[k] = 0;
        s->SetPosition(
            engine::Spline::InterpConstantSpeed(world_, Param[k], engine::EasingType::Sine, true, true));
        if (camera_) {
            // LookAt sets the rotation afresh, so the roll comes after it and does not add up over
            // frames.
            s->LookAt(camera_);
            s->Rotate(0, 0, Roll[k]);
        }
    }
}
