#pragma once
// A billboard: each frame it looks at SpecificCam (or "Main Camera") and tilts a quarter turn of
// pitch, so a flat glow lying in its XZ plane faces the viewer.
#include "engine/scene/Behaviour.h"

class GlowSc : public engine::Behaviour {
  public:
    engine::Transform* SpecificCam = nullptr;

    void Start() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    engine::Transform* main_ = nullptr;
};
