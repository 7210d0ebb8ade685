#pragma once
// Placeholder: the first-launch intro. The intro and splash work replaces it.
// Replaced by: Menu_IntroControlSc
#include "engine/scene/Behaviour.h"

class Menu_IntroControlSc : public engine::Behaviour {
  public:
    engine::Routine StartIntro() { co_return; }
    void Clean() {}
};
