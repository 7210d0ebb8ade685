#pragma once
// A sphere trigger that hands a shadow (or, with `castHeat`, a heat) source to the runner's
// presentation when the runner enters it: its position, the sphere's radius and the heat power.
#include "engine/scene/Behaviour.h"

class ShadowCasterSc : public engine::Behaviour {
  public:
    bool castHeat = false;
    float heatPow = 0;

    void OnTriggerEnter(engine::Collider* other) override;

    static void Describe(engine::TypeBuilder& t) {
        t.Field("castHeat", &ShadowCasterSc::castHeat);
        t.Field("heatPow", &ShadowCasterSc::heatPow);
    }
};
