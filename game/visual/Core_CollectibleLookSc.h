#pragma once
// Wears a named look from "Visual/Looks" (a soul, a shard, a pick-up) and turns it slowly about
// its up axis when the look asks for a spin.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class Core_CollectibleLookSc : public engine::Behaviour {
  public:
    std::string LookName;

    void Awake() override;
    void Update() override;
    engine::GameObject* LookRoot() const { return root_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    engine::GameObject* root_ = nullptr;
    float spin_ = 0;
};
