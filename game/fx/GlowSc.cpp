/*
 * Turns the object towards a camera in LateUpdate, with SpecificCam taking precedence over the
 * main camera that Start looks up.
 */
#include "game/fx/GlowSc.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(GlowSc);

void GlowSc::Describe(engine::TypeBuilder& t) {
    t.Field("SpecificCam", &GlowSc::SpecificCam);
}

void GlowSc::Start() {
    if (engine::GameObject* cam = engine::GameObject::FindIncludingInactive(SceneNames::MainCamera))
        main_ = cam->transform();
}

void GlowSc::LateUpdate() {
    engine::Transform* cam = SpecificCam ? SpecificCam : main_;
    if (!cam) return;
    transform()->LookAt(cam);
    // LookAt rewrites the whole rotation, so this tilt never accumulates.
    transform()->Rotate(90, 0, 0);
}
