#pragma once
// Placeholder: the menu splash screen. The intro and splash work replaces it.
// Replaced by: MenuSplashScreen
#include "engine/scene/Behaviour.h"

class MenuSplashScreen : public engine::Behaviour {
  public:
    void Activate() {}
};
