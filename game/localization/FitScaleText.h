#pragma once
// Sizes a backing plate to the rendered text: every frame the object's scale becomes the size of
// the text's bounds, measured at the object's original scale.
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class TextMesh;
}

class FitScaleText : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& t);

    engine::TextMesh* textMesh = nullptr; // set with the scene, else the first text among the children
    engine::Vector3 originalScale;
    engine::Vector3 tmpScale;

  private:
    void Fit();
    engine::Bounds WorldBounds() const;
};
