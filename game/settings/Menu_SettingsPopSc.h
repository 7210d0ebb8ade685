#pragma once
// The settings pop-up: every setting of the table in one row, a page per group (sound, controls,
// motion, colours and text, display) with arrows between the pages. A switch row flips on a tap of
// its value, a number row steps with its minus and plus buttons, a key row waits for the next key
// pressed (Escape keeps the old key; a key that is taken or kept is refused and said so).
//
// The rows are copies of three row templates in the pop-up ("Row_Switch", "Row_Number", "Row_Key"),
// each with a "Label", a "Value" text and its buttons ("Toggle", "Minus", "Plus", "Change"). Every
// change goes into the save at once and reaches the disk when the pop-up goes (Settings::Commit).
//
// It is one of the pop-up controller's numbered pop-ups (Menu_SettingsBtnSc asks for it); the
// controller closes it with its "Pop_Btn", this component on the back key (unless a key row is
// waiting for a key: there Escape keeps the old key) and when a run starts.
#include <array>
#include <string>
#include <vector>

#include "game/popups/PopUpComponent.h"
#include "game/settings/Settings.h"

namespace engine {
class TextMesh;
}
class Menu_BtnPopSc;

class Menu_SettingsPopSc : public PopUpComponent {
  public:
    static constexpr int PageCount = 5;
    static constexpr float RowStep = 0.075f; // between the rows of a page, in the pop-up's units
    static constexpr float RefusedSeconds = 1.5f;

    engine::GameObject* SwitchRow = nullptr;
    engine::GameObject* NumberRow = nullptr;
    engine::GameObject* KeyRow = nullptr;
    engine::Transform* RowsRoot = nullptr;
    engine::TextMesh* PageTitle = nullptr;
    Menu_BtnPopSc* PrevBtn = nullptr;
    Menu_BtnPopSc* NextBtn = nullptr;

    int Page = 0;
    // The setting whose key row waits for a key, or Count.
    SettingId Capturing = SettingId::Count;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ShowPage(int page);
    // The row of a setting (its copy of the row template), or null.
    engine::GameObject* RowOf(SettingId id) const;

    static void Describe(engine::TypeBuilder& t);

  private:
    bool closing_ = false;
    struct Row {
        SettingId id;
        engine::GameObject* go = nullptr;
        engine::TextMesh* value = nullptr;
        Menu_BtnPopSc* toggle = nullptr; // the switch's value, or the key's "Change"
        Menu_BtnPopSc* minus = nullptr;
        Menu_BtnPopSc* plus = nullptr;
        float refused = 0; // seconds the refusal is still shown
    };
    void BuildRows();
    void Refresh(Row& r);
    void Step(Row& r, int direction);
    void CaptureKey(Row& r);

    std::vector<Row> rows_;
    std::array<engine::GameObject*, PageCount> pages_{};
    int revision_ = -1;
};
