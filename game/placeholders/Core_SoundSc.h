#pragma once
// Placeholder: the sound component on "SoundControl". It attaches to the runner's presentation and
// plays the runner's sounds through the class-wide Sound placeholder.
// Replaced by: Core_SoundSc
#include "engine/scene/Behaviour.h"
#include "game/core/RunnerPresenter.h"

class Core_SoundSc : public engine::Behaviour, public RunnerPresenter {
  public:
    void Awake() override;
    void Start() override;

    void OnJump() override;
    void OnLand() override;
    void OnTurn(int side) override;
    void OnStumble() override;
    void OnMorphStart() override;
    void OnMorphEnd() override;
    void OnResurrectionStart() override;

  private:
    void AttachToRunner();
};
