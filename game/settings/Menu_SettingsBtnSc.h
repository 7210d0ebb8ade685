#pragma once
// The menu's gear button: a tap asks the pop-up controller for the settings pop-up (number
// `PopUpNumber` of its table, "PopUps/PopUpMesh_Settings"), so it waits its turn behind other
// pop-ups, darkens the menu and blocks its buttons like every message box; its "Pop_Btn" (or the
// back key) closes it. A tap while it is asked for or shown does nothing.
#include "engine/scene/Behaviour.h"
#include "game/menu/Menu_BtnSc.h"

class PopUpControlSc;

class Menu_SettingsBtnSc : public engine::Behaviour {
  public:
    static constexpr int PopUpNumber = 26;

    Menu_BtnSc* myBtn = nullptr;  // on the same object when not set
    PopUpControlSc* PC = nullptr; // "PopupControl" when not set

    void Awake() override;
    void Start() override;
    void Update() override;

    void Open();
    // The settings pop-up is shown (fading in, open or fading out).
    bool IsOpen() const;
    engine::GameObject* Panel() const;

    static void Describe(engine::TypeBuilder& t) {
        t.Field("myBtn", &Menu_SettingsBtnSc::myBtn);
        t.Field("PC", &Menu_SettingsBtnSc::PC);
    }
};
