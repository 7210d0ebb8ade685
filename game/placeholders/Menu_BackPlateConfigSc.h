#pragma once
// Placeholder: the menu back plate layout. The main menu replaces it.
// Replaced by: Menu_BackPlateConfigSc
#include "engine/scene/Behaviour.h"

class Menu_BackPlateConfigSc : public engine::Behaviour {
  public:
};
