#include "game/localization/FitScaleText.h"

#include "engine/render/TextMesh.h"

REGISTER_COMPONENT(FitScaleText);

void FitScaleText::Describe(engine::TypeBuilder& t) {
    t.Field("textMesh", &FitScaleText::textMesh);
}

void FitScaleText::Start() {
    originalScale = transform()->localScale();
    if (!textMesh) {
        textMesh = GetComponentInChildren<engine::TextMesh>();
        Fit();
    }
}

void FitScaleText::Update() {
    Fit();
}

// The text's bounds in world space: its laid-out box through the text's transform.
engine::Bounds FitScaleText::WorldBounds() const {
    const engine::Bounds& local = textMesh->localBounds();
    const engine::Transform* t = textMesh->transform();
    engine::Bounds world{t->TransformPoint(local.center), {}};
    for (int i = 0; i < 8; ++i) {
        engine::Vector3 corner = local.center + engine::Vector3{i & 1 ? local.extents.x : -local.extents.x,
                                                                i & 2 ? local.extents.y : -local.extents.y,
                                                                i & 4 ? local.extents.z : -local.extents.z};
        world.Encapsulate(t->TransformPoint(corner));
    }
    return world;
}

void FitScaleText::Fit() {
    if (!textMesh) return; // nothing to fit to
    transform()->SetLocalScale(originalScale);
    engine::Vector3 e = WorldBounds().extents;
    // Flat text has no depth: that axis keeps its scale, so the plate's transform never becomes
    // singular and children in front of it stay in front.
    auto size = [](float extent, float original) { return extent > 0 ? extent * 2 : original; };
    tmpScale = {size(e.x, originalScale.x), size(e.y, originalScale.y), size(e.z, originalScale.z)};
    transform()->SetLocalScale(tmpScale);
}
