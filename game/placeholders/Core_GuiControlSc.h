#pragma once
// Placeholder: the in-run HUD: shown and hidden on request, nothing drawn. The HUD replaces it.
#include "engine/scene/Behaviour.h"
#include "game/death/Menu_GuiRessurectSc.h"

class Core_GuiControlSc : public engine::Behaviour {
  public:
    // The objective display shown at the run start.
    engine::GameObject* od_root = nullptr;
    bool od_animActive = false;
    bool od_blendAnim = false;
    // The resurrection screen.
    Menu_GuiRessurectSc* resG = nullptr;

    void ActivateGameGui() {}
    void DeactivateGameGui() {}

    static void Describe(engine::TypeBuilder& t) {
        t.Field("od_root", &Core_GuiControlSc::od_root);
        t.Field("resG", &Core_GuiControlSc::resG);
    }
};
