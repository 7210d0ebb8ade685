#pragma once
// The quest reward (pop-up 17): button 0 closes it, but only between runs, so a reward granted
// during a run waits for the menu.
#include "game/popups/PopUpComponent.h"

class GSPQuestReward : public PopUpComponent {
  public:
    void Update() override;
    static void Describe(engine::TypeBuilder& t) { PopUpComponent::Describe(t); }
};
