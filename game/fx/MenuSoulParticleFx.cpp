/*
 * Flies its object along a three-point spline once: StartParticle sets the path and starts the
 * emitters, Update advances t and ends the flight.
 */
#include "game/fx/MenuSoulParticleFx.h"

#include "engine/curve/Spline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(MenuSoulParticleFx);

void MenuSoulParticleFx::Describe(engine::TypeBuilder& t) {
    t.Method("StartParticle", &MenuSoulParticleFx::StartParticleMessage);
}

void MenuSoulParticleFx::StartParticle(const engine::Vector3& from, const engine::Vector3& to) {
    // The multiplier is odd, so different instance ids give different 32-bit seeds and flights
    // started together can bend differently.
    rng_ = fx::Random(static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u);
    engine::Vector3 mid = (from + to) * 0.5f;
    mid += engine::Vector3{rng_.Range(0.0f, 0.1f), rng_.Range(0.0f, 0.1f), rng_.Range(0.1f, 0.2f)};
    Points = {from, mid, to};
    t = 0;
    Flying = true;
    transform()->SetPosition(from);
    for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>(true))
        p->Play();
}

void MenuSoulParticleFx::Update() {
    if (!Flying) return;
    t += 1.5f * engine::Time::deltaTime();
    // The clamp holds the target point when a long frame carries t past 1.
    transform()->SetPosition(
        engine::Spline::InterpConstantSpeed(Points, std::min(t, 1.0f), engine::EasingType::Sine, true, true));
    if (t > 0.99f) {
        // Cleared here, so Update returns early from now on and Destroy is requested once.
        Flying = false;
        for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>(true))
            p->Stop();
        engine::Object::Destroy(gameObject(), 3);
    }
}
