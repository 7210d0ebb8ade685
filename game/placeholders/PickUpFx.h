#pragma once
// Placeholder for the pick-up collection effect on "Fx_PickUp": counts the calls. The effects
// replace it.
// Replaced by: PickUpFx
#include "engine/scene/Behaviour.h"

class PickUpFx : public engine::Behaviour {
  public:
    int Calls = 0;
    void CallPickUp() { ++Calls; }
};
