#pragma once
// The blend screen ("BlendControl"): a flash that covers the switch between a run and the menu.
// "_Blend" of its material follows the curve `GlowAnim` while the flash rises (in) or falls (out).
#include <memory>
#include <vector>

#include "engine/curve/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

class BlendControlSc : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Material> blandMat;
    std::vector<engine::GameObject*> Objects; // shown during the flash
    engine::AnimationCurve GlowAnim;

    void Awake() override;
    engine::Routine AnimateSplashIn();
    engine::Routine AnimateSplashOut();

    int splashIns = 0; // counted for tests

    static void Describe(engine::TypeBuilder& t);

  private:
    void ShowObjects(bool on);
    int blendId_ = 0;
};
