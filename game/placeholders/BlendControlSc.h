#pragma once
// Placeholder: the blend screen that covers the switch back to the menu. The intro and splash work
// replaces it.
// Replaced by: BlendControlSc
#include "engine/scene/Behaviour.h"

class BlendControlSc : public engine::Behaviour {
  public:
    engine::Routine AnimateSplashOut() { co_return; }
    // Covers the screen before a run ends from the resurrection screen; counted for tests.
    engine::Routine AnimateSplashIn() {
        ++splashIns;
        co_return;
    }
    int splashIns = 0;
};
