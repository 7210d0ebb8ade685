#pragma once
// The run camera: takes the pose of a pivot object ("CamPivot" in a run, "MenuCamPivot" in the
// menu), blends between pivots, smooths its height, shakes after crashes, and plays the
// slow-motion effect. Works after every other component's frame step.
#include "engine/curve/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class Core_CharacterControllerSc;

class Core_CameraSc : public engine::Behaviour {
  public:
    static constexpr float RunFov = 44;
    static constexpr float MenuFov = 60;

    engine::Transform* MyPivot = nullptr;
    // Weak: a smooth switch may start from a pivot inside scenery that is removed while it blends.
    engine::Ref<engine::Transform> StartTrn;
    engine::Ref<engine::Transform> TrgTrn;
    float SmoothSwiTimer = 0;
    float pivotS = 1;
    float ShakeFactor = 0;
    bool trig = false;
    engine::AnimationCurve FovAnim{{0, 44}, {0.3f, 54}, {2.5f, 54}, {3, 44}};
    engine::AnimationCurve SloTimeAnim{{0, 0}, {0.3f, 0.6f}, {2.5f, 0.6f}, {3, 0}};
    Core_CharacterControllerSc* CC = nullptr;
    // The field of view this camera renders with, degrees.
    float fieldOfView = MenuFov;

    void Start() override;
    void LateUpdate() override;

    void PivotSwitch(engine::Transform* TrgPivot) { MyPivot = TrgPivot; }
    void PivotSwitchSmooth(engine::Transform* TrgPivot, float Timer);
    void PivotSwitch_Menu();
    void PivotSwitch_Run();
    void ForceChange();
    engine::Routine SlowMoFx();

    static void Describe(engine::TypeBuilder& t);

  private:
    engine::Ref<engine::Transform> menuPivot_;
    engine::Ref<engine::Transform> runPivot_;
};
