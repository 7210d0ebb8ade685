#pragma once
// The button of a pop-up: a menu button that also works while menu buttons are blocked.
#include "game/menu/Menu_BtnSc.h"

class Menu_BtnPopSc : public Menu_BtnSc {
  public:
    static void Describe(engine::TypeBuilder& t) { Menu_BtnSc::Describe(t); }

  protected:
    bool PressAllowed() const override { return true; }
};
