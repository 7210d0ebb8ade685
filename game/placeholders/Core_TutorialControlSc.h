#pragma once
// Placeholder for the tutorial controller: only what the generator and the death routine ask of it. The
// tutorial replaces it.
// Replaced by: Core_TutorialControlSc
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

class Core_TutorialControlSc : public engine::Behaviour {
  public:
    bool TutorialActive = false;
    int ScenarioFails = 0;
    // The tutorial's hint animation, hidden when the tutorial is not running.
    engine::Transform* TutAnimP = nullptr;
    void IniTutorial() {}
    void DeactivateTutorial() {}
    static void Describe(engine::TypeBuilder& t) { t.Field("TutAnimP", &Core_TutorialControlSc::TutAnimP); }
    // The tutorial's reaction to a death: its scenario starts the step again.
    void ScenarioFail() { ++ScenarioFails; }
    // Next tile (config, type, variant, lane code): the temple transition tile without souls.
    engine::Vector4 GetTile(engine::Transform*) { return {1, 1, 4, 4}; }
};
