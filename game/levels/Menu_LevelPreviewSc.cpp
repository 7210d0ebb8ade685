/*
 * Opens one of two screens chosen by Show: "LevelUp" starts the level-up sequence, and other
 * values open the level panel and refresh it.
 */
#include "game/levels/Menu_LevelPreviewSc.h"

#include "game/levels/Menu_LevelIndiSc.h"
#include "game/levels/Menu_LevelUpSc.h"
#include "game/menu/Menu_BtnSc.h"

REGISTER_COMPONENT(Menu_LevelPreviewSc);

void Menu_LevelPreviewSc::Start() {
    if (Show == "LevelUp") {
        if (auto* up = engine::Object::FindObjectOfType<Menu_LevelUpSc>(true)) up->StartAnimateLevelUp();
        return;
    }
    auto* panel = engine::Object::FindObjectOfType<Menu_LevelIndiSc>(true);
    if (!panel) return;
    panel->gameObject()->SetActive(true);
    panel->Ini();
    // "UpgradesTab" raises the second tab button's Active flag instead of setting the panel's tab
    // itself.
    if (Show == "UpgradesTab" && panel->Btns.size() > 1 && panel->Btns[1]) panel->Btns[1]->Active = true;
}
