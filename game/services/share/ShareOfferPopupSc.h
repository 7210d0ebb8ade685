#pragma once
// The offer to share the death picture: button 0 closes, button 1 shares and closes.
#include "game/popups/PopUpComponent.h"

class ShareOfferPopupSc : public PopUpComponent {
  public:
    void Update() override;
    static void Describe(engine::TypeBuilder& t) { PopUpComponent::Describe(t); }
};
