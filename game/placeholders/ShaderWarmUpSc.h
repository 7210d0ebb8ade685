#pragma once
// Placeholder: the shader warm-up. It has no shaders to warm; it waits `Frames` frames (0: none) and
// then removes its own scene object, as the real warm-up does when it has finished. The scenery work
// replaces it.
// Replaced by: ShaderWarmUpSc
#include "engine/scene/Behaviour.h"

class ShaderWarmUpSc : public engine::Behaviour {
  public:
    int Frames = 0;

    engine::Routine WarmUp();

    static void Describe(engine::TypeBuilder& t) { t.Field("Frames", &ShaderWarmUpSc::Frames); }
};
