#pragma once
// A bird perched on a tile: it sits on its spot showing the first frame of "Idle", takes off when
// something (the runner) enters its trigger, climbs along `yanim` while it speeds up along its own
// forward axis, and goes back to its pool once it is behind the runner, has flown for 3 s, or the
// run is over (checked every 0.1 s).
#include "engine/curve/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animation;
class Collider;
} // namespace engine

class BirdPoolSc;

class BirdSc : public engine::Behaviour {
  public:
    static constexpr float CheckInterval = 0.1f;
    static constexpr float MaxFlightTime = 3;
    static constexpr float FlySpeedUp = 0.05f; // per frame, up to 1
    static constexpr float FlyClipSpeed = 8;
    static constexpr float FlyFade = 0.2f;

    engine::Animation* myAnim = nullptr; // on the child "Bird", with "Idle" and "Fly"
    bool flyanim = false;
    int birdType = 0;             // 0 parrot, 1 crow
    engine::AnimationCurve yanim; // height over seconds since take-off
    BirdPoolSc* BP = nullptr;
    float speed = 0;
    float initialY = 0;
    float flyAnimtime = 0;
    float CheckPhase = 0; // delay of the first check once out, from 0 to CheckInterval (set by the pool)

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Perches at the spot: its position and rotation, the collider on, the idle pose.
    void IniBird(engine::Transform* trgTransform);
    void FlyOff();
    void SlowUpdate();

    static void Describe(engine::TypeBuilder& t) {
        t.Field("birdType", &BirdSc::birdType);
        t.Field("yanim", &BirdSc::yanim);
        t.Method("FlyOff", &BirdSc::FlyOff);
    }

  private:
    void FindAnimation();
    bool checking_ = false;
};
