#pragma once
// The altar's light in the menu ("Fx_Altar" with its light "Fx_AltarLight"): between runs it
// breathes gently; during a run it fades out. Swiping to another character adds a flash
// (CharChangeAnim over one second).
#include <memory>

#include "engine/curve/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
}

class AltarFxSc : public engine::Behaviour {
  public:
    engine::Transform* Light = nullptr; // "Fx_AltarLight"
    engine::AnimationCurve CharChangeAnim;

    float Level = 0;
    float ChangeValue = 0;

    void AnimateCharChange();

    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    engine::Routine CharChange();
    std::shared_ptr<engine::Material> mat_;
    float wave_ = 0;
    int generation_ = 0;
};
