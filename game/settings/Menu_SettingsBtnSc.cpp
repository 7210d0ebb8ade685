/*
 * Turns a press of the button into a request to the pop-up controller. Update passes the press to
 * Open, which refuses it without a controller, during a session, or when the pop-up is already
 * shown or queued.
 */
#include "game/settings/Menu_SettingsBtnSc.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/core/GameInfo.h"
#include "game/popups/PopUpControlSc.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Menu_SettingsBtnSc);

void Menu_SettingsBtnSc::Awake() {
    if (!myBtn) myBtn = GetComponent<Menu_BtnSc>();
}

void Menu_SettingsBtnSc::Start() {
    if (!PC) PC = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl);
}

void Menu_SettingsBtnSc::Open() {
    if (!PC || GameInfo::SessionInProgress || IsOpen()) return;
    const auto& queue = PC->PopList;
    // A request still waiting in the queue is not shown yet, so IsOpen alone would let a second
    // one in.
    if (std::find(queue.begin(), queue.end(), PopUpNumber) != queue.end()) return;
    PC->CallPopUp(PopUpNumber);
}

bool Menu_SettingsBtnSc::IsOpen() const {
    return PC && PC->ShownIndex() == PopUpNumber;
}

engine::GameObject* Menu_SettingsBtnSc::Panel() const {
    return IsOpen() ? PC->pop_activeTr.get() : nullptr;
}

void Menu_SettingsBtnSc::Update() {
    if (myBtn && myBtn->Active) Open();
}
