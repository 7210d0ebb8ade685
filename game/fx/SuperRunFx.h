#pragma once
// Streaks behind the runner while super run lasts ("Fx_SuperRun" with three trails): from both
// hands (or the beast's feet) and the chest, longer the stronger the fade. Shown whatever the
// runner's state, as super run carries on through stumbles.
#include <array>

#include "game/fx/FxMath.h"
#include "game/fx/RunnerFx.h"

namespace engine {
class TrailRenderer;
}

class SuperRunFx : public RunnerFx {
  public:
    static constexpr float RateIn = 2, RateOut = 4;
    // Trail i follows anchor Anchor[i] and lasts Length[i] x fade seconds.
    static constexpr std::array<int, 3> Anchor{1, 2, 0};
    static constexpr std::array<float, 3> Length{0.1f, 0.1f, 0.15f};

    std::array<engine::TrailRenderer*, 3> Trails{}; // the object's trails in child order
    fx::Fade fade;

    void Start() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& t);
};
