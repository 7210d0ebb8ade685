#pragma once
// The promotional character's pop-up (23): the character comes with our sibling game. Button 0
// closes; button 1 opens the sibling's store page and closes.
#include "game/popups/PopUpComponent.h"

#include <string>

class CrossPromoSc : public PopUpComponent {
  public:
    std::string StorePage; // from "Services/Promotion"

    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& t) { PopUpComponent::Describe(t); }
};
