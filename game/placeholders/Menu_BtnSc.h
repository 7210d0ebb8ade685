#pragma once
// Placeholder for the three-dimensional menu button: a press sets Active for the owner to poll.
// The menus replace it.
#include "engine/scene/Behaviour.h"

class Menu_BtnSc : public engine::Behaviour {
  public:
    bool Active = false;
};
