#pragma once
// One soul on the track: spins, is collected when the runner touches it (or flies to the runner
// first while the magnet is on), then flies to the HUD's soul counter and is credited on arrival.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Camera;
class SphereCollider;
} // namespace engine

class Core_CoinControlSc;

class Core_CoinSc : public engine::Behaviour {
  public:
    static constexpr float CheckInterval = 0.02f;
    static constexpr float MagnetRadius = 2;
    static constexpr float FlightRate = 2.5f; // 1 / 0.4 s to the counter

    int Level = 1;
    engine::Transform* MyMesh = nullptr;
    float RotSpeed = 0;
    engine::Camera* GuiCam = nullptr;
    engine::Camera* MainCam = nullptr;
    bool PickUpAnim = false;
    float AnimTimer = 0;
    engine::Vector3 AnimStartPont, AnimEndPont;
    bool MagnetSwitch = false;
    float OriginTriggerRad = 0;
    engine::SphereCollider* MyCollider = nullptr;
    bool MagnetPickAnim = false;
    std::vector<engine::GameObject*> coinLevelMesh; // levels 1, 2, 3
    Core_CoinControlSc* Owner = nullptr;            // the pool it returns to

    // Levels 1 to 3 show their mesh; anything else changes nothing.
    void SetLevel(int trg);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void SlowUpdate();
    // Starts the flight to the counter.
    void Collect();

    static void Describe(engine::TypeBuilder& t);

  private:
    void ReturnToPool();
    void SyncMagnet(); // the trigger's radius follows the magnet
};
