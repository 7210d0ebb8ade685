/*
 * Turns the pointer into a tap or a drag on one slot of the boost build. Start finds the scene
 * objects and launches Settle, which records the rest position a frame later; Update follows a
 * press until it is released or canceled. A tap is reported through Active, while a drag far
 * enough upwards empties the slot in the character controller and has the main menu refresh the
 * build. The cancel icon fades in and out with the drag.
 */
#include "game/menu/Menu_BoostBuildBtn.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/menu/MenuPointer.h"
#include "game/menu/Menu_MainSc.h"
#include "game/utils/SceneNames.h"

using engine::Mathf;
using engine::Vector3;

REGISTER_COMPONENT(Menu_BoostBuildBtn);

void Menu_BoostBuildBtn::Describe(engine::TypeBuilder& t) {
    t.Field("BoostLink", &Menu_BoostBuildBtn::BoostLink);
    t.Field("MyIcon", &Menu_BoostBuildBtn::MyIcon);
}

void Menu_BoostBuildBtn::Start() {
    GuiCam = engine::GameObject::FindComponent<engine::Camera>(SceneNames::MenuCamera);
    if (engine::Transform* c = transform()->Find("Boost_Cancel"))
        cancelIcon = c->gameObject()->GetComponent<engine::MeshRenderer>();
    BoostPower =
        engine::GameObject::FindComponent<Core_CharacterControllerSc>(SceneNames::CharacterController);
    StartRoutine(Settle());
}

engine::Routine Menu_BoostBuildBtn::Settle() {
    co_await engine::NextFrame();
    // Kept in the parent's frame: the button's group may still be sliding in when it is recorded.
    IniPos = transform()->localPosition();
    co_await engine::NextFrame();
    // The cancel icon stays where it is while the button is dragged.
    if (cancelIcon && transform()->parent()) cancelIcon->transform()->SetParent(transform()->parent(), true);
    // Until this is set, Update does not move the button back to IniPos, which may not be recorded
    // yet.
    settled_ = true;
}

bool Menu_BoostBuildBtn::HitsMe(engine::Vector2 pointer) const {
    // Only the first collider hit counts, so a button covered by another one on the same layer is
    // not hit.
    return MenuPointer::Pick(GuiCam, pointer) == gameObject();
}

void Menu_BoostBuildBtn::Update() {
    // A tap is therefore visible only until the next Update of this button.
    Active = false;
    const float dt = engine::Time::deltaTime();
    // The slot's icon rides on the button's face, a little towards the camera.
    if (MyIcon) MyIcon->SetPosition(transform()->position() + Vector3{0, 0, -0.004f});
    const MenuPointer pointer = MenuPointer::Read();
    // Touches during a run are the runner's; the build is only changed in the menu.
    if (pointer.pressed && !GameInfo::BtnBlock && !GameInfo::SessionInProgress && HitsMe(pointer.position)) {
        // Later frames follow the press through this flag, so the pointer may leave the button
        // without ending it.
        Pressed = true;
        MouseStart = pointer.position;
        MouseMovement = false;
    }
    // The range check comes before the array access. Slot 0, the character's own power, never
    // counts as filled here, so it cannot be dragged away.
    const bool filled = BoostPower && BoostLink >= 1 && BoostLink <= 3 &&
                        BoostPower->ActiveBoostPowers[(std::size_t)BoostLink] != ::BoostPower::None;
    if (Pressed) {
        // Compares squared distances, which is why the limit is a square too. Once a drag has
        // begun it stays one, even if the pointer returns to its start.
        if (!MouseMovement && (pointer.position - MouseStart).sqrMagnitude() > DragStartSqr && filled)
            MouseMovement = true;
        if (MouseMovement && GuiCam) {
            // The pointer is projected at the button's own depth, so x and y match what is under
            // it on screen; z is not changed.
            const float depth = GuiCam->WorldToViewportPoint(transform()->position()).z;
            const Vector3 w =
                GuiCam->ScreenToWorldPoint(Vector3{pointer.position.x, pointer.position.y, depth});
            Vector3 p = transform()->position();
            // At 0.02 s per frame the button covers 0.3 of the remaining way; from 1/15 s on it
            // jumps straight to the pointer.
            const float k = Mathf::Clamp01(dt * 15);
            p.x += (w.x - p.x) * k;
            p.y += (w.y - p.y) * k;
            transform()->SetPosition(p);
        }
        if (pointer.released || pointer.canceled) {
            Pressed = false;
            if (!MouseMovement) {
                // A tap needs the release over this button; a canceled touch never counts.
                Active = pointer.released && HitsMe(pointer.position);
            } else if (transform()->localPosition().y > IniPos.y + RemoveHeight) {
                // A drag only starts on a filled slot, which already proved that BoostPower is set
                // and BoostLink is 1 to 3. The height is measured in the parent's frame, like
                // IniPos.
                BoostPower->ActiveBoostPowers[(std::size_t)BoostLink] = ::BoostPower::None;
                if (GameInfo::MainMenu) GameInfo::MainMenu->UpdateBoostBuild();
            } else {
                // A drag that ends too low leaves the slot filled and counts as a tap if the
                // pointer is over the button.
                Active = pointer.released && HitsMe(pointer.position);
            }
            MouseMovement = false;
            if (settled_) transform()->SetLocalPosition(IniPos);
        }
    }
    const bool dragging = Pressed && MouseMovement;
    // Fades in at rate 3 and out at rate 6: with 0.02 s per frame, 6% or 12% of the remaining
    // difference each time.
    cancelIconAnim +=
        ((dragging ? 1.0f : 0.0f) - cancelIconAnim) * Mathf::Clamp01(dt * (dragging ? 3.0f : 6.0f));
    if (cancelIcon) {
        // The fade only creeps towards 0, so the icon is switched off at 0.01 instead of waiting
        // for the end.
        if (cancelIconAnim > 0.01f)
            cancelIcon->SetEnabled(true);
        else
            cancelIcon->SetEnabled(false);
        if (cancelIconAnim > 0.001f && cancelIconAnim < 1)
            cancelIcon->material()->SetFloat("_Blend", cancelIconAnim);
    }
}
