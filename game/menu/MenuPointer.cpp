/*
 * Merges touch and mouse into one state per frame and finds the button under a screen position.
 * Read starts from the mouse position, lets the first touch replace it, then adds mouse button 0
 * to the flags. Pick takes its position from the caller, so it can test any point.
 */
#include "game/menu/MenuPointer.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/menu/Menu_BtnSc.h"

MenuPointer MenuPointer::Read() {
    using engine::Input;
    MenuPointer p;
    p.position = Input::mousePosition();
    if (Input::touchCount() > 0) {
        const engine::Touch t = Input::GetTouch(0);
        p.position = t.position;
        p.pressed = t.phase == engine::TouchPhase::Began;
        p.released = t.phase == engine::TouchPhase::Ended;
        p.canceled = t.phase == engine::TouchPhase::Canceled;
        // True from the first frame of the touch, together with pressed.
        p.held = !p.released && !p.canceled;
    }
    p.pressed = p.pressed || Input::GetMouseButtonDown(0);
    p.released = p.released || Input::GetMouseButtonUp(0);
    p.held = p.held || Input::GetMouseButton(0);
    return p;
}

engine::GameObject* MenuPointer::Pick(const engine::Camera* cam, engine::Vector2 screen, float distance) {
    if (!cam) return nullptr;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Vector3{screen.x, screen.y, 0});
    engine::RaycastHit hit;
    // The mask has only the button layer's bit set, so colliders on other layers neither get
    // picked nor block the ray.
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, distance, 1u << Menu_BtnSc::ButtonLayer))
        return nullptr;
    return hit.collider ? hit.collider->gameObject() : nullptr;
}
