#pragma once
// Placeholder for the runner controller: only the corner fields the generator writes. The runner
// (rails and player movement) replaces it with the real component.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class Core_CharacterControllerSc : public engine::Behaviour {
  public:
    bool NextCorner = false;
    engine::Vector3 NextCornerPos;
    int NextCornerType = 0; // 1 left only, 2 right only, 3 both ways
    bool Dead = true;
    float RunSpeed = 0;
};
