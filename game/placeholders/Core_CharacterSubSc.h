#pragma once
// Placeholder: the runner's presentation (model, menu pose, run state). Offers what the scene
// control calls; does nothing. The character presentation replaces it.
#include "engine/scene/Behaviour.h"

class Core_CharacterSubSc : public engine::Behaviour {
  public:
    void AnimateGameStart() {}
    engine::Routine AnimateCharChangeIn() { co_return; }
    void ActivateSubRun() {}
    void DeActivateSubRun() {}
};
