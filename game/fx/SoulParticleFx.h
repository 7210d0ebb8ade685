#pragma once
// A spark flying over the HUD from the runner to the soul counter, sent by the soul and score
// bonus (pooled by SoulBoostFx, on the HUD's layer). It follows a curve through its start, a
// randomly shifted midpoint and its target for one second, then hides and is free again. The pool
// draws every flying spark in one mesh (its `Color` and `Size`); a spark may also carry its own
// renderers.
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/fx/FxMath.h"

namespace engine {
class SpriteRenderer;
class TrailRenderer;
} // namespace engine

class SoulParticleFx : public engine::Behaviour {
  public:
    engine::Color T1Color{1, 0.85f, 0.3f, 1};   // type 1: soul bonus
    engine::Color T2Color{0.5f, 0.9f, 1.0f, 1}; // type 2: score bonus

    float Size = 0.05f; // HUD units

    bool Flying = false;
    engine::Color Color{1, 1, 1, 1}; // of the current flight
    float t = 0;
    std::array<engine::Vector3, 3> Points{};

    void StartParticle(const engine::Vector3& from, const engine::Vector3& to, int Type);
    bool Free() const { return !Flying; }

    void Update() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    void Show(bool show);
    engine::SpriteRenderer* sprite_ = nullptr;
    engine::TrailRenderer* trail_ = nullptr;
    fx::Random rng_;
    bool found_ = false;
};
