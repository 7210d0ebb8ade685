#pragma once
// The shader warm-up on "ShaderWarmup": while the game starts, its child "warmPlane" is put in front
// of `trgCam` and shows each shader of `Shaders` for one frame, so every program is built before the
// first run needs it; then the object removes itself (the start-up waits for that).
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

class ShaderWarmUpSc : public engine::Behaviour {
  public:
    engine::Camera* trgCam = nullptr;
    engine::Transform* warmPlane = nullptr;
    std::vector<std::string> Shaders; // shader names, shown in this order

    engine::Routine WarmUp();

    static void Describe(engine::TypeBuilder& t);
};
