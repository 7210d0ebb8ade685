#pragma once
// Sets the scene's light, fog range and starting sky from "Visual/Scene" when the scene starts.
// Runs before the generator, whose sky changes then only swap sky and fog colour.
#include "engine/scene/Behaviour.h"

class Core_SceneLookSc : public engine::Behaviour {
  public:
    static constexpr int ExecutionOrder = -50;
    void Awake() override;
    static void Describe(engine::TypeBuilder&) {}
};
