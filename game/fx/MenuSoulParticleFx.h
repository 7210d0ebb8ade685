#pragma once
// A soul (or gem) flying from the screen's corner to the runner in the menu when something is
// bought: made from a template for one flight, it follows a curve through its start, a raised
// midpoint and its target in about two thirds of a second, stops emitting, and is destroyed three
// seconds later when its sparks are gone.
#include <array>
#include <utility>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/fx/FxMath.h"

namespace engine {
class ParticleSystem;
}

class MenuSoulParticleFx : public engine::Behaviour {
  public:
    bool Flying = false;
    float t = 0;
    std::array<engine::Vector3, 3> Points{};

    void StartParticle(const engine::Vector3& from, const engine::Vector3& to);
    // The message form: {from, to}.
    void StartParticleMessage(std::pair<engine::Vector3, engine::Vector3> fromTo) {
        StartParticle(fromTo.first, fromTo.second);
    }

    void Update() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    fx::Random rng_{0x51A7u};
};
