#pragma once
// One picture of the first-launch intro: from `StartTime` on, its local x and its material's
// "_Blend" follow the curves `Xpos` and `Blend` over the seconds since then.
#include <memory>

#include "engine/curve/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class Transform;
} // namespace engine

class FrameAnimation : public engine::Behaviour {
  public:
    engine::Transform* FrameTr = nullptr; // its own transform when not set
    float StartTime = 0;
    engine::AnimationCurve Xpos;
    engine::AnimationCurve Blend;
    std::shared_ptr<engine::Material> FrameMat; // taken when the intro starts

    void Awake() override;
    void TakeMaterial();
    // `t`: seconds since the intro started.
    void Apply(float t);

    static void Describe(engine::TypeBuilder& t);
};
