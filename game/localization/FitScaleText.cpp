#include "game/localization/FitScaleText.h"

#include "game/localization/TextMeshLabel.h"

REGISTER_COMPONENT(FitScaleText);

void FitScaleText::Describe(engine::TypeBuilder& t) {
    t.Field("textMesh", &FitScaleText::textMesh);
}

void FitScaleText::Start() {
    originalScale = transform()->localScale();
    if (!textMesh) {
        textMesh = GetComponentInChildren<TextMeshLabel>();
        Fit();
    }
}

void FitScaleText::Update() {
    Fit();
}

void FitScaleText::Fit() {
    if (!textMesh) return; // nothing to fit to
    transform()->SetLocalScale(originalScale);
    engine::Vector3 e = textMesh->WorldExtents();
    // Flat text has no depth: that axis keeps its scale, so the plate's transform never becomes
    // singular and children in front of it stay in front.
    auto size = [](float extent, float original) { return extent > 0 ? extent * 2 : original; };
    tmpScale = {size(e.x, originalScale.x), size(e.y, originalScale.y), size(e.z, originalScale.z)};
    transform()->SetLocalScale(tmpScale);
}
