/*
 * Polls the gem booster's buttons each frame between runs and keeps the number of gems put on the
 * boost. UpdateIndi(int) applies a new count: it clamps it, repaints the gem icons and the seconds
 * label, then has the main menu refresh its boost build. The gem total is checked in Update
 * instead, after the clicks, so a count above it is pulled back in the same frame.
 */
#include "game/menu/Menu_DimondIndiSc.h"

#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/GameInfo.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/menu/Menu_SubMenuSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Menu_DimondIndiSc);

void Menu_DimondIndiSc::Describe(engine::TypeBuilder& t) {
    t.Field("IndiAee", &Menu_DimondIndiSc::IndiAee);
    t.Field("Btn", &Menu_DimondIndiSc::Btn);
    t.Field("MenuSwitch", &Menu_DimondIndiSc::MenuSwitch);
    t.Method("OpenGemsBoostMenu", &Menu_DimondIndiSc::OpenGemsBoostMenu);
}

void Menu_DimondIndiSc::Awake() {
    Wire();
}

// Looks up only what is still null, so the repeated calls from UpdateIndi fill in objects that
// were not there at Awake and leave the found ones alone.
void Menu_DimondIndiSc::Wire() {
    if (!BD) BD = engine::GameObject::FindComponent<Core_BoostDataSc>(SceneNames::BoostData);
    if (!SST) SST = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
    if (!MainMenu) MainMenu = engine::GameObject::FindComponent<Menu_MainSc>(SceneNames::MenuControl);
    if (!TimeText)
        if (engine::Transform* t = transform()->Find("BoostTimeText"))
            TimeText = t->gameObject()->GetComponent<engine::TextMesh>();
}

namespace {
bool Clicked(const std::vector<Menu_BtnSc*>& b, std::size_t i) {
    return i < b.size() && b[i] && b[i]->Active;
}
void SetShown(const std::vector<engine::GameObject*>& objs, std::size_t i, bool on) {
    if (i < objs.size() && objs[i]) objs[i]->SetActive(on);
}
} // namespace

void Menu_DimondIndiSc::Open() {
    MenuOpend = true;
    SetShown(MenuSwitch, 0, false);
    SetShown(MenuSwitch, 1, true);
    if (MainMenu && MainMenu->SubM) MainMenu->SubM->CloseMenus();
}

void Menu_DimondIndiSc::Close() {
    MenuOpend = false;
    SetShown(MenuSwitch, 0, true);
    SetShown(MenuSwitch, 1, false);
}

// Sends the explanation on every call and leaves the GemBoosterPOP flag alone, while the button in
// Update explains only the first opening.
void Menu_DimondIndiSc::OpenGemsBoostMenu() {
    Open();
    if (engine::GameObject* pop = engine::GameObject::Find(SceneNames::PopupControl))
        pop->SendMessage("CallPopUp", ExplanationPopUp);
}

void Menu_DimondIndiSc::Update() {
    if (GameInfo::SessionInProgress) return;
    if (Clicked(Btn, 0)) {
        if (MenuOpend) {
            Close();
        } else {
            Open();
            if (SavedKeys::Read(SavedKeys::GemBoosterPOP) != 1) {
                SavedKeys::Write(SavedKeys::GemBoosterPOP, 1);
                if (engine::GameObject* pop = engine::GameObject::Find(SceneNames::PopupControl))
                    pop->SendMessage("CallPopUp", ExplanationPopUp);
            }
        }
    }
    if (Clicked(Btn, 1)) UpdateIndi(CurrentIndi + 1);
    if (Clicked(Btn, 2)) UpdateIndi(CurrentIndi - 1);
    // With 2 gems owned, a plus click from 2 has just set 3; this brings it back to 2.
    if (SST && SST->Cur_Gems.GetValue() < CurrentIndi) {
        CurrentIndi = SST->Cur_Gems.GetValue() < 0 ? 0 : SST->Cur_Gems.GetValue();
        UpdateIndi();
    }
}

void Menu_DimondIndiSc::UpdateIndi() {
    UpdateIndi(CurrentIndi);
}

void Menu_DimondIndiSc::UpdateIndi(int trgValue) {
    Wire();
    // A plus at 6 asks for 7 and gets 6; a minus at 0 asks for -1 and gets 0.
    CurrentIndi = trgValue < 0 ? 0 : (trgValue > MaxGems ? MaxGems : trgValue);
    for (std::size_t k = 0; k < IndiAee.size(); ++k) {
        engine::Transform* el = IndiAee[k];
        if (!el) continue;
        // With a count of 2, icons 0 and 1 show their "on" child, and the later ones show their
        // own mesh instead.
        if (auto* r = el->gameObject()->GetComponent<engine::MeshRenderer>())
            r->SetEnabled((int)k >= CurrentIndi);
        if (engine::Transform* on = el->Find("Boost_Dimpndindi_On"))
            on->gameObject()->SetActive((int)k < CurrentIndi);
    }
    if (TimeText && BD)
        TimeText->text =
            engine::ToString(BD->UniversalBoostLength + BD->DimondBoostLengthBonus * CurrentIndi) + " " +
            LocalizationController::GetStr("SEC_ID");
    if (MainMenu) MainMenu->UpdateBoostBuild();
}
