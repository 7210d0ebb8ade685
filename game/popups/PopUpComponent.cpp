/*
 * Finds the controllers at start and turns button flags into single clicks. A subclass with its
 * own Start must call this one, or Close has no controller and does nothing.
 */
#include "game/popups/PopUpComponent.h"

#include "engine/scene/GameObject.h"
#include "game/popups/PopUpControlSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

void PopUpComponent::Start() {
    PC = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl);
    SSC = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
}

bool PopUpComponent::Pressed(std::size_t i) {
    // A missing or null button counts as not pressed.
    if (i >= Btns.size() || !Btns[i] || !Btns[i]->Active) return false;
    Btns[i]->Active = false;
    return true;
}

void PopUpComponent::Close() {
    if (PC) PC->StartRoutine(PC->ClosePopUp());
}
