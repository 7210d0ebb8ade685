#pragma once
// Base of the effects that follow the runner: children of the effect container, they step after
// every other per-frame step (LateUpdate, late in the order) so they see where the runner and its
// bones ended up this frame. Each finds the container above it once.
#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class Transform;
} // namespace engine
class FxControlSc;

class RunnerFx : public engine::Behaviour {
  public:
    static constexpr int ExecutionOrder = 1000;
    FxControlSc* FX = nullptr;

    void Awake() override;

  protected:
    // The body's visual pivot ("CharacterPivot"), or null.
    engine::Transform* Pivot() const;
    // The renderer's own material of the named child (a copy, so the shared one never changes).
    static std::shared_ptr<engine::Material> MaterialOf(engine::Transform* t);
    static void Show(engine::Transform* t, bool show);
};
