#pragma once
// Placeholder: the menu splash screen. The intro and splash work replaces it.
#include "engine/scene/Behaviour.h"

class MenuSplashScreen : public engine::Behaviour {
  public:
    void Activate() {}
};
