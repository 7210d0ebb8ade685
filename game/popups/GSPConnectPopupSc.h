#pragma once
// The offer to sign in to the game service: button 0 closes, button 1 asks "InAppControl" to
// connect and closes. `GSPDisconnectPopupSc1` is the same with the sign-out.
#include "game/popups/PopUpComponent.h"

class GSPConnectPopupSc : public PopUpComponent {
  public:
    void Update() override;
    static void Describe(engine::TypeBuilder& t) { PopUpComponent::Describe(t); }

  protected:
    virtual const char* Message() const { return "ConnectToPlaySertivce"; }
};

class GSPDisconnectPopupSc1 : public GSPConnectPopupSc {
  public:
    static void Describe(engine::TypeBuilder& t) { GSPConnectPopupSc::Describe(t); }

  protected:
    const char* Message() const override { return "DisconnectToPlaySertivce"; }
};
