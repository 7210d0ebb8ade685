#pragma once
// A soul shard: an objective item laid only while the next level asks for shards. Collected on
// touch; the statistics read the count from "Obj SoulShards".
#include "engine/scene/Behaviour.h"

class Core_CoinControlSc;

class Core_SoulShardSc : public engine::Behaviour {
  public:
    static constexpr float CheckInterval = 0.02f;
    Core_CoinControlSc* Owner = nullptr;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void SlowUpdate();

  private:
    void ReturnToPool();
};
