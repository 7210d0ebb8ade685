#pragma once
// On the obstacle parts of tile templates: whatever enters the trigger starts the runner's death
// routine with this obstacle's type. The routine decides whether the runner is protected.
#include "engine/scene/Behaviour.h"
#include "game/death/TriggerType.h"

class ObstacleTriggerSc : public engine::Behaviour {
  public:
    TriggerType MyTriggerType = TriggerType::Crush;

    void OnTriggerEnter(engine::Collider* other) override;

    static void Describe(engine::TypeBuilder& t) {
        t.Field("MyTriggerType", &ObstacleTriggerSc::MyTriggerType);
    }
};
