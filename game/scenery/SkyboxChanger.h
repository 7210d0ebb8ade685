#pragma once
// A trigger on a tile that switches the sky and fog when the runner passes through it.
#include "engine/scene/Behaviour.h"
#include "game/track/Core_GeneratorSc.h"

class SkyboxChanger : public engine::Behaviour {
  public:
    skyboxChangeType ChangeType = skyboxChangeType::HeatSkybox;

    void OnTriggerEnter(engine::Collider* other) override;

    static void Describe(engine::TypeBuilder& t) { t.Field("ChangeType", &SkyboxChanger::ChangeType); }
};
