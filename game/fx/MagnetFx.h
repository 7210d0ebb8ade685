#pragma once
// The magnet's spiral on the runner's chest while the magnet timer runs ("Fx_Magnet" with the
// spiral "Fx_Magnet_Spiral", its "Fx_Magnet_Spiral_Sub" and two particle systems). The spiral
// turns faster the stronger the fade, so it slows as it fades out.
#include <array>
#include <memory>

#include "engine/curve/AnimationCurve.h"
#include "game/fx/FxMath.h"
#include "game/fx/RunnerFx.h"

namespace engine {
class ParticleSystem;
}

class MagnetFx : public RunnerFx {
  public:
    static constexpr float RateIn = 2, RateOut = 8;
    static constexpr int Queue = 3005;

    engine::Transform* Spiral = nullptr;    // "Fx_Magnet_Spiral"
    engine::Transform* SpiralSub = nullptr; // "Fx_Magnet_Spiral/Fx_Magnet_Spiral_Sub"
    engine::AnimationCurve BlendAnim;       // the spiral's strength over its turn (degrees)

    fx::Fade fade;
    float Angle = 0; // degrees, 0..360

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    std::shared_ptr<engine::Material> spiralMat_, subMat_;
    std::array<engine::ParticleSystem*, 2> particles_{};
};
