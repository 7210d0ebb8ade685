/*
 * Closes on either button; the second first sends the name from the virtual Message(), so the
 * sign-out class shares this Update.
 */
#include "game/popups/GSPConnectPopupSc.h"

#include "engine/scene/GameObject.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(GSPConnectPopupSc);
REGISTER_COMPONENT(GSPDisconnectPopupSc1);

void GSPConnectPopupSc::Update() {
    if (Pressed(0)) Close();
    if (Pressed(1)) {
        if (engine::GameObject* inApp = engine::GameObject::Find(SceneNames::InAppControl))
            inApp->SendMessage(Message());
        Close();
    }
}
