#pragma once
// The flash on the runner's chest when a run is bought ("Fx_CharSpwn" with its "Glow"): the glow
// rises in a quarter second, fades over about 1.4 s, then hides.
#include <memory>

#include "engine/routine/Routine.h"
#include "game/fx/RunnerFx.h"

class FxSpwn : public RunnerFx {
  public:
    static constexpr int Queue = 3005;
    engine::Transform* Glow = nullptr; // "Glow"
    bool Playing = false;

    void AnimateSpwn();

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    engine::Routine Play();
    void Place();
    std::shared_ptr<engine::Material> mat_;
    int generation_ = 0;
};
