#pragma once
// Carries the run camera's pivot with the runner. With the smooth style the pivot's heading lags
// behind the runner's: slowly on curved tiles, catching up fast on corner tiles.
#include "engine/curve/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

class Core_CharacterControllerSc;

class CameraPivotSc : public engine::Behaviour {
  public:
    engine::Transform* CC = nullptr;
    Core_CharacterControllerSc* CCs = nullptr;
    float YLerp = 0;
    float YFollowSpeed = 15;
    bool SmoothTurnStyle = true;
    engine::AnimationCurve CornerSmooth{{0, 0}, {0.5f, 2}, {1, 6}};

    void Start() override;
    void LateUpdate() override;
    // After the runner was turned back to heading 0: face (almost) that way at once.
    void FastShift();

    static void Describe(engine::TypeBuilder& t);
};
