#pragma once
// The shield around the runner while its shield timer runs ("Fx_Shield", the bubble "Shield" with
// its "Glow"). Fades in fast and out faster; on the chest anchor of the character, or above the
// beast's pivot and larger while morphed. A new shield plays its activation: a two-second swell
// of the bubble's depth and a glow flash, the fade held at full meanwhile.
#include <memory>

#include "engine/curve/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "game/fx/FxMath.h"
#include "game/fx/RunnerFx.h"

class ShieldFx : public RunnerFx {
  public:
    static constexpr float RateIn = 2, RateOut = 10;
    static constexpr int ShieldQueue = 3006, GlowQueue = 3007;

    engine::Transform* Shield = nullptr; // "Shield"
    engine::Transform* Glow = nullptr;   // "Shield/Glow"
    engine::AnimationCurve ActiveateAnimGlow;
    engine::AnimationCurve ActiveateScale;

    fx::Fade fade;
    bool Activating = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    engine::Routine Activate();
    void Place();
    std::shared_ptr<engine::Material> shieldMat_, glowMat_;
    float lastTimer_ = 0;
    float startDepth_ = 1;
};
