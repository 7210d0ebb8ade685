#pragma once
// The burst when a pick-up is collected ("Fx_PickUp" with the spiral "Fx_Spiral"): for two seconds
// a spiral above the runner's pivot widens and spins while its strength follows BlendAnim; a death
// cuts it short.
#include <memory>

#include "engine/curve/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "game/fx/RunnerFx.h"

class PickUpFx : public RunnerFx {
  public:
    static constexpr float Duration = 2;

    engine::Transform* Spiral = nullptr; // "Fx_Spiral"
    engine::AnimationCurve BlendAnim;    // strength over the progress 0..1

    int Calls = 0; // collections shown, for the headless report
    bool Playing = false;

    void CallPickUp();

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    engine::Routine Play();
    std::shared_ptr<engine::Material> mat_;
    int generation_ = 0; // a newer call takes over from the running one
};
