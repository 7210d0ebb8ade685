#pragma once
// The quit question (pop-up 19): button 0 or the back key closes it, button 1 saves the game and
// ends the program.
#include "game/popups/PopUpComponent.h"

class AndroidQuitPop : public PopUpComponent {
  public:
    void Update() override;
    static void Describe(engine::TypeBuilder& t) { PopUpComponent::Describe(t); }
};
