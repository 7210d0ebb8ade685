#pragma once
// Rocks its object's heading gently back and forth: a triangle wave of +-3 degrees over 12 s.
#include "engine/scene/Behaviour.h"

class TemoCam : public engine::Behaviour {
  public:
    void LateUpdate() override;
    // Target heading at game time t, degrees.
    static float TargetYaw(float t);

    static void Describe(engine::TypeBuilder&) {}
};
