#pragma once
// The menu's gear button: a tap opens the settings pop-up ("Menu/SettingsPanel") in front of the
// menu camera, as pop-ups stand, and blocks the menu's buttons while it is open; its "Pop_Btn"
// (or the back key) closes it. One pop-up at a time: a tap while it is open does nothing.
//
// This button shows the pop-up itself; when the game's pop-up queue takes it over, Open() and
// Close() are the seam: the template and its component stay as they are.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/menu/Menu_BtnPopSc.h"

class Menu_SettingsBtnSc : public engine::Behaviour {
  public:
    static constexpr const char* PanelPath = "Menu/SettingsPanel";
    // In front of the menu camera: this far past its near plane, at a tenth of the menu's size.
    static constexpr float Depth = 0.05f;
    static constexpr float Scale = 0.1f;

    Menu_BtnSc* myBtn = nullptr; // on the same object when not set

    void Awake() override;
    void Update() override;

    void Open();
    void Close();
    bool IsOpen() const { return static_cast<bool>(panel_); }
    engine::GameObject* Panel() const { return panel_.get(); }

    static void Describe(engine::TypeBuilder& t) { t.Field("myBtn", &Menu_SettingsBtnSc::myBtn); }

  private:
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<Menu_BtnPopSc> close_;
};
