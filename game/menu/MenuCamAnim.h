#pragma once
// The menu camera's clips ("BasePos", "Switch") on the "CamAnim" object of the menu scenery.
#include <string>

namespace engine {
class GameObject;
}

namespace MenuCamAnim {
// Plays a clip from its start at a speed; false when the object has no such clip.
bool Play(engine::GameObject* camAnim, const std::string& clip, float speed);
// Length of a clip in seconds, or `fallback` when it is missing (the run start keeps its timing).
float Length(engine::GameObject* camAnim, const std::string& clip, float fallback = 1.0f);
} // namespace MenuCamAnim
