#pragma once
// The ears of the scene: 3D players are heard from the first enabled listener's place and heading.
// Without one, the listener stays at the origin looking along +z.
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder&) {}
};

} // namespace engine
