#pragma once
// What the pop-ups with buttons of their own share: the buttons `Btns` (set in the template),
// the pop-up controller and the statistics controller, found when the pop-up starts.
#include <cstddef>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/menu/Menu_BtnPopSc.h"

class PopUpControlSc;
class Core_SesStatControlSc;

class PopUpComponent : public engine::Behaviour {
  public:
    std::vector<Menu_BtnPopSc*> Btns;
    PopUpControlSc* PC = nullptr;
    Core_SesStatControlSc* SSC = nullptr;

    void Start() override;

    static void Describe(engine::TypeBuilder& t) { t.Field("Btns", &PopUpComponent::Btns); }

  protected:
    // The button was clicked this frame (its flag is cleared, so one click acts once).
    bool Pressed(std::size_t i);
    // Fades the pop-up out through the controller.
    void Close();
};
