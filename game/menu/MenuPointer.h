#pragma once
// The primary pointer of the menus this frame: the first touch, else mouse button 0. On the
// desktop a mouse click arrives as both, so a press or release seen twice in one frame counts once.
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

struct MenuPointer {
    engine::Vector2 position;
    bool pressed = false;
    bool released = false;
    bool canceled = false;
    bool held = false;

    static MenuPointer Read();
    // The object whose collider on the button layer the pointer's ray from `cam` hits first
    // within `distance`, or null.
    static engine::GameObject* Pick(const engine::Camera* cam, engine::Vector2 screen, float distance = 100);
};
