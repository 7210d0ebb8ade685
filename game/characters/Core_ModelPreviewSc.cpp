#include "game/characters/Core_ModelPreviewSc.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using engine::Vector3;

REGISTER_COMPONENT(Core_ModelPreviewSc);

void Core_ModelPreviewSc::Describe(engine::TypeBuilder& t) {
    t.Field("Model", &Core_ModelPreviewSc::Model);
    t.Field("View", &Core_ModelPreviewSc::View);
    t.Field("Clip", &Core_ModelPreviewSc::Clip);
    t.Field("ClipTime", &Core_ModelPreviewSc::ClipTime);
    t.Field("Yaw", &Core_ModelPreviewSc::Yaw);
    t.Field("ViewCamera", &Core_ModelPreviewSc::ViewCamera);
    t.Field("Background", &Core_ModelPreviewSc::Background);
}

namespace {

engine::Bounds WorldBounds(engine::GameObject* root) {
    engine::Bounds b{root->transform()->position(), Vector3::zero()};
    for (engine::MeshFilter* f : root->GetComponentsInChildren<engine::MeshFilter>()) {
        if (!f->sharedMesh) continue;
        const engine::Bounds& m = f->sharedMesh->bounds();
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner{i & 1 ? m.max().x : m.min().x, i & 2 ? m.max().y : m.min().y,
                                 i & 4 ? m.max().z : m.min().z};
            b.Encapsulate(f->transform()->TransformPoint(corner));
        }
    }
    return b;
}

} // namespace

void Core_ModelPreviewSc::Pose() {
    auto* anim = shown_->GetComponentInChildren<engine::Animation>();
    if (!anim || !anim->Play(Clip)) {
        engine::Log::Error("ModelPreview: no clip '" + Clip + "' on " + Model);
        return;
    }
    // Held still at the asked time: the picture shows that one pose.
    anim->playAutomatically = false;
    engine::AnimationState* state = anim->State(Clip);
    state->time = ClipTime;
    state->speed = 0;
    state->weight = 1;
    anim->Sample();
}

void Core_ModelPreviewSc::Start() {
    engine::GameObject* original = gameObject()->scene()->LoadTemplate("Characters/" + Model);
    if (!original) return;
    shown_ = engine::GameObject::Instantiate(original, transform());
    shown_->transform()->SetLocalPositionAndRotation(Vector3::zero(), engine::Quaternion::Euler(0, Yaw, 0));
    if (!Clip.empty()) Pose();
    if (!ViewCamera) return;
    if (Background.a > 0) ViewCamera->backgroundColor = Background;

    // Frame the figure (or the top of it) so it fills about 70 % of the picture's height.
    const engine::Bounds b = WorldBounds(shown_);
    Vector3 focus = b.center;
    float height = b.size().y;
    if (View == "avatar") {
        height = b.size().y * 0.42f;
        focus.y = b.max().y - height * 0.5f;
    }
    // The window is portrait; an avatar is cut from its middle square, so it frames by the width.
    // A long beast fills the portrait window's width first (the camera looks along +z).
    const float wide = b.size().x * 960.0f / 540.0f / 0.85f;
    const float span = View == "avatar" ? height / 0.55f : std::max(height / 0.7f, wide);
    const float halfFov = ViewCamera->fieldOfView * 0.5f * 3.14159265f / 180.0f;
    const float distance = span * 0.5f / std::tan(halfFov) + std::max(b.extents.x, b.extents.z);
    const Vector3 eye = focus + Vector3{0, height * 0.12f, -distance};
    ViewCamera->transform()->SetPosition(eye);
    ViewCamera->transform()->LookAt(focus);
}
