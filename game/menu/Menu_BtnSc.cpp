#include "game/menu/Menu_BtnSc.h"

#include "game/menu/MenuPointer.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameInfo.h"
#include "game/services/ads/AdScreenSc.h"
#include "game/sound/Sound.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Menu_BtnSc);

void Menu_BtnSc::Describe(engine::TypeBuilder& t) {
    t.Field("GuiCam", &Menu_BtnSc::GuiCam);
    t.Field("OverrideCam", &Menu_BtnSc::OverrideCam);
    t.Field("ActiveByQuitBtn", &Menu_BtnSc::ActiveByQuitBtn);
}

void Menu_BtnSc::Start() {
    if (engine::GameObject* cam = engine::GameObject::Find(SceneNames::MenuCamera))
        if (auto* c = cam->GetComponent<engine::Camera>()) GuiCam = c;
    if (OverrideCam) GuiCam = OverrideCam;
    if (GuiCam && gameObject()->layer != ButtonLayer)
        engine::Log::Warning("Menu_BtnSc on '" + gameObject()->name + "' is not on layer " +
                             std::to_string(ButtonLayer) + " and cannot be clicked");
}

void Menu_BtnSc::OnDisable() {
    // A press that was under way when the button went away is forgotten.
    Pressed = false;
    Active = false;
}

bool Menu_BtnSc::PressAllowed() const {
    return !GameInfo::BtnBlock || GameInfo::SessionInProgress;
}

bool Menu_BtnSc::PointerHitsMe(engine::Vector2 pointer) const {
    // A full-screen ad covers the game: only its own buttons (seen through its camera) take presses.
    if (const engine::Camera* ad = AdScreenSc::CoveringCamera(); ad && ad != GuiCam) return false;
    return MenuPointer::Pick(GuiCam, pointer, PickDistance) == gameObject();
}

void Menu_BtnSc::Click() {
    Active = true;
    Sound::PlayBtnClick();
}

void Menu_BtnSc::Update() {
    Active = false;
    const MenuPointer pointer = MenuPointer::Read();
    if (pointer.pressed && PressAllowed() && PointerHitsMe(pointer.position)) {
        Pressed = true;
        MouseStart = pointer.position;
        MouseMovement = false;
    }
    if (Pressed) {
        if ((pointer.position - MouseStart).sqrMagnitude() > MaxMovementSqr) MouseMovement = true;
        // Any release or cancel ends the press; only a release without a drag, still over the
        // button, is a click.
        if (pointer.released || pointer.canceled) {
            Pressed = false;
            if (pointer.released && !MouseMovement && PointerHitsMe(pointer.position)) Click();
        }
    }
    if (ActiveByQuitBtn && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Click();
}
