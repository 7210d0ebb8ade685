#pragma once
// A scrolling waterfall: every frame the main texture's offset moves up by `Speed` texture units per
// second, wrapping once it passes 1 (the offset already set that frame stays as it was).
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
}

class WaterFallAnimSc : public engine::Behaviour {
  public:
    engine::Vector2 AnimUV{0, 0};
    std::shared_ptr<engine::Material> Mat; // its renderer's own material
    float Speed = 0.5f;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder& t) { t.Field("Speed", &WaterFallAnimSc::Speed); }
};
