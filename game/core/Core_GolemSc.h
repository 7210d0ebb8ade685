#pragma once
// The golem on "Golem" that chases the runner: hidden while the runner runs cleanly; when it
// stumbles the golem shows up behind it and closes in, drops back when the stumble ends or a
// corner comes, and plays its kill when the runner dies stumbling.
//
// The golem's model is the object's first child (made from `Model` when the scene gives none); the
// animation sits on that child, and the renderer of "GolemMesh" with every part renderer below the
// model shows or hides it as one. It presents the runner's jump, a death while stumbling (the kill)
// and the resurrection (back behind the runner) through the runner's presentation hub.
#include "engine/curve/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/core/RunnerPresenter.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class MeshRenderer;
} // namespace engine
class Core_CharacterControllerSc;

class Core_GolemSc : public engine::Behaviour, public RunnerPresenter {
  public:
    engine::Transform* CT = nullptr;
    Core_CharacterControllerSc* CC = nullptr;
    engine::MeshRenderer* Myrender = nullptr;
    engine::Animation* MyAnimator = nullptr;
    bool Active = false;
    bool Turn = false;
    float ActiveDistance = 0.8f;
    engine::AnimationCurve JumpAnim; // height over the seconds since the golem's jump
    float JumpTimer = -1000;
    std::string Model = "Characters/Golem";

    // For the headless report.
    int Shows = 0;
    int Kills = 0;

    // At once 0.8 behind the runner.
    void ResMove();
    engine::Routine Anim_Kill();
    engine::Routine Anim_Jump();
    bool visible() const { return shown_; }

    void OnJump() override { StartRoutine(Anim_Jump()); }
    void OnDeath(int, bool caughtWhileStumbling) override {
        if (caughtWhileStumbling) StartRoutine(Anim_Kill());
    }
    void OnResurrected() override { ResMove(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder& t);

  private:
    void FindPartners();
    void Show(bool show);

    bool attached_ = false;
    std::vector<engine::MeshRenderer*> parts_;
    bool shown_ = true;
};
