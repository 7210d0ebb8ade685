#pragma once
// Sparks where the runner stood when it comes back ("Fx_Ressurect", a particle system): every bone
// of the model shown, three or more levels below the model's root, lets one spark hang at its
// place in the character's effect colour; deeper bones (fingers, toes) give smaller, shorter
// sparks.
#include "game/fx/RunnerFx.h"

namespace engine {
class ParticleSystem;
}

class RessurectFx : public RunnerFx {
  public:
    engine::ParticleSystem* Particles = nullptr; // on this object
    int Emitted = 0;                             // sparks of the last call

    void Animate();

    void Awake() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    void EmitFrom(engine::Transform* t, int level);
};
