#pragma once
// Placeholder: the menu camera's clips ("BasePos", "Switch" on the "CamAnim" object of the menu
// scenery). Until the animation component lands the bone keeps its rest pose, which is the
// "BasePos" pose, and "Switch" is reported with its content length so the run start keeps its
// timing; the camera still reaches the run through the pivot's smooth switch.
#include <string>

namespace engine {
class GameObject;
}

namespace MenuCamAnim {
inline constexpr float SwitchLength = 1.0f;
// Plays a clip at a speed; false when there is no animation to play it.
inline bool Play(engine::GameObject* camAnim, const std::string&, float) {
    return camAnim != nullptr;
}
// Length of a clip in seconds.
inline float Length(engine::GameObject*, const std::string& clip) {
    return clip == "Switch" ? SwitchLength : 1.0f;
}
} // namespace MenuCamAnim
