#pragma once
// The soul and score bonus around the runner ("Fx_SoulBoost"): while a bonus is being paid out,
// three casters of its side (souls gold, score blue) swoop in from afar and circle the runner,
// souls one way and score the other, tighter and with shorter trails as the side's fade grows.
// Each payment sends a spark over the HUD from the runner to the soul counter (pooled, none when
// every spark is flying).
#include <array>
#include <memory>
#include <vector>

#include "game/fx/FxMath.h"
#include "game/fx/RunnerFx.h"

namespace engine {
class Mesh;
class TrailRenderer;
} // namespace engine
class SoulParticleFx;

class SoulBoostFx : public RunnerFx {
  public:
    static constexpr float Rate = 3;
    static constexpr int CastersPerSide = 3;

    engine::Transform* ParticleRoot = nullptr; // the pooled sparks are its children; it draws them
    // Casters "SoulCaster_0..2" and "ScoreCaster_0..2" (children, each with a trail).
    std::array<engine::Transform*, CastersPerSide> SoulCasters{}, ScoreCasters{};
    std::vector<SoulParticleFx*> Pool;

    fx::Fade soulFade, scoreFade;
    int SparksSent = 0;

    // A spark from the runner's chest to the HUD's soul counter; false when none is free.
    bool SendParticle(int Type);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    void StepSide(std::array<engine::Transform*, CastersPerSide>& casters, const fx::Fade& fade, float dir,
                  float centreY, float dt);
    void BuildSparks();
    std::shared_ptr<engine::Mesh> sparks_;
    int lastSoulBonus_ = 0, lastScoreBonus_ = 0;
    float wave_ = 0; // seconds, for the orbit's speed wave
};
