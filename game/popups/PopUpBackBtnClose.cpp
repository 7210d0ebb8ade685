/*
 * Counts the time since it was enabled and, when that runs out or the back key is pressed,
 * messages the pop-up controller. Switching its object off afterwards keeps the request from
 * repeating.
 */
#include "game/popups/PopUpBackBtnClose.h"

#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(PopUpBackBtnClose);

void PopUpBackBtnClose::Update() {
    currentTime += engine::Time::deltaTime();
    if (currentTime < timeToShowWindow && !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    currentTime = 0;
    if (engine::GameObject* pc = engine::GameObject::Find(SceneNames::PopupControl))
        pc->SendMessage("ClosePopUp");
    gameObject()->SetActive(false);
}
