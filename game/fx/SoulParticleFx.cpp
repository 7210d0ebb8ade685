/*
 * Carries a spark from one point to another along a bent path and frees it on arrival.
 * StartParticle lays out the curve, resets the clock and raises Flying; Update then moves the
 * spark each frame until it lowers the flag, after which Free() lets the spark be sent again.
 */
#include "game/fx/SoulParticleFx.h"

#include "engine/curve/Spline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(SoulParticleFx);

void SoulParticleFx::Describe(engine::TypeBuilder& t) {
    t.Field("T1Color", &SoulParticleFx::T1Color);
    t.Field("T2Color", &SoulParticleFx::T2Color);
    t.Field("Size", &SoulParticleFx::Size);
}

void SoulParticleFx::StartParticle(const engine::Vector3& from, const engine::Vector3& to, int Type) {
    if (!found_) {
        // Found on the first flight: a spark's own renderers are optional.
        found_ = true;
        sprite_ = GetComponentInChildren<engine::SpriteRenderer>(true);
        trail_ = GetComponentInChildren<engine::TrailRenderer>(true);
        // The odd multiplier keeps different instance ids different in 32 bits, so sparks bend
        // their paths differently.
        rng_ = fx::Random(static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u);
    }
    const engine::Color c = Type == 2 ? T2Color : T1Color;
    Color = c;
    if (sprite_) sprite_->color = c;
    if (trail_) {
        trail_->startColor = c;
        trail_->endColor = {c.r, c.g, c.b, 0};
        trail_->Clear();
    }
    engine::Vector3 mid = (from + to) * 0.5f;
    // The shift leans towards smaller x and y: a midpoint of (1, 2) lands between 0.2 and 1.2 in x
    // and between 1.4 and 2.2 in y.
    mid += engine::Vector3{rng_.Range(-0.8f, 0.2f), rng_.Range(-0.6f, 0.2f), 0};
    Points = {from, mid, to};
    t = 0;
    Flying = true;
    transform()->SetPosition(from);
    Show(true);
}

// A free spark stays active (switching objects on and off costs allocations every flight); only
// its own renderers, if any, are switched.
void SoulParticleFx::Show(bool show) {
    if (sprite_ && sprite_->enabled() != show) sprite_->SetEnabled(show);
    if (trail_ && trail_->enabled() != show) trail_->SetEnabled(show);
}

void SoulParticleFx::Update() {
    if (!Flying) return;
    t += engine::Time::deltaTime();
    // t is both seconds and curve parameter, so distance does not change the flight time.
    if (t >= 0.99f) {
        Flying = false;
        Show(false);
        return;
    }
    transform()->SetPosition(
        engine::Spline::InterpConstantSpeed(Points, t, engine::EasingType::Sine, true, true));
}
