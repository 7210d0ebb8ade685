#pragma once
// Placeholder: the runner's body presentation (model, menu pose, animations). It attaches to the
// body's presentation hub and presents nothing; it only answers GameInfo::PlayerSubSc.
// Replaced by: Core_CharacterSubSc
#include "engine/scene/Behaviour.h"
#include "game/core/RunnerPresenter.h"

class Core_CharacterSubSc : public engine::Behaviour, public RunnerPresenter {
  public:
    void Awake() override;
    void OnDestroy() override;
};
