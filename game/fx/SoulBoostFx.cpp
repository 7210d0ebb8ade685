/*
 * Circles a set of casters round the runner for each of two bonuses and sends sparks towards a GUI
 * target when a bonus value changes. Each LateUpdate first centres the object on the pivot, since
 * the casters hang from it, then steps both fades, moves the casters, sends sparks and rebuilds
 * the one mesh that draws them. The sparks are reused from Pool, which Start fills from
 * ParticleRoot's children before reserving the mesh's storage. Bonus values are stored after the
 * comparisons, so the next frame can see a change.
 */
#include "game/fx/SoulBoostFx.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/fx/FxControlSc.h"
#include "game/fx/SoulParticleFx.h"

using engine::Vector3;

REGISTER_COMPONENT(SoulBoostFx);

namespace {
constexpr float kFarRadius = 3.5f, kRadiusGain = 3.35f; // orbit radius 3.5 - 3.35 x fade
constexpr float kRadialSpeed = 0.5f;                    // units per second towards the orbit

engine::TrailRenderer* TrailOf(engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<engine::TrailRenderer>() : nullptr;
}
} // namespace

void SoulBoostFx::Describe(engine::TypeBuilder& t) {
    t.Field("ParticleRoot", &SoulBoostFx::ParticleRoot);
}

void SoulBoostFx::Awake() {
    RunnerFx::Awake();
    for (int i = 0; i < CastersPerSide; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!SoulCasters[k]) SoulCasters[k] = transform()->Find("SoulCaster_" + std::to_string(i));
        if (!ScoreCasters[k]) ScoreCasters[k] = transform()->Find("ScoreCaster_" + std::to_string(i));
    }
}

void SoulBoostFx::Start() {
    Pool.clear();
    if (ParticleRoot) {
        for (engine::Transform* c : ParticleRoot->children())
            if (auto* p = c->gameObject()->GetComponent<SoulParticleFx>()) Pool.push_back(p);
        // The sparks' one mesh, drawn by the root's renderer (identity placement: world quads).
        if (auto* mf = ParticleRoot->gameObject()->GetComponent<engine::MeshFilter>()) {
            sparks_ = std::make_shared<engine::Mesh>();
            sparks_->name = "SoulSparks";
            // Room for every spark of the pool at once: a flight never grows it.
            const std::size_t quads = Pool.size();
            // A quad takes four vertices and six indices, so a pool of 8 reserves 32 and 48.
            sparks_->editVertices().reserve(4 * quads);
            sparks_->editColors().reserve(4 * quads);
            sparks_->editUV().reserve(4 * quads);
            sparks_->editTriangles().reserve(6 * quads);
            mf->sharedMesh = sparks_;
        }
    }
    for (auto* side : {&SoulCasters, &ScoreCasters})
        for (std::size_t i = 0; i < side->size(); ++i)
            if (engine::Transform* c = (*side)[i]) {
                // Spread round the far circle, each a third of a turn from the next.
                const float a = engine::Mathf::Deg2Rad * 120.0f * static_cast<float>(i);
                c->SetLocalPosition({kFarRadius * std::cos(a), 0, kFarRadius * std::sin(a)});
                // StepSide adds the trail points itself, after each caster has been placed.
                if (auto* tr = TrailOf(c)) tr->autoRecord = false;
                Show(c, false);
            }
}

void SoulBoostFx::LateUpdate() {
    if (!FX || !FX->CC) return;
    const float dt = engine::Time::deltaTime();
    const Core_CharacterControllerSc& cc = *FX->CC;
    if (const engine::Transform* pivot = Pivot())
        transform()->SetPosition(pivot->position() + Vector3{0, 0.2f, 0});
    // Cancels any turn inherited from the parents, so the orbits stay level in the world.
    transform()->SetRotation(engine::Quaternion::identity());
    soulFade.Step(cc.Boost_SoulBonus > 0, Rate, Rate, dt);
    scoreFade.Step(cc.Boost_ScoreBonus > 0, Rate, Rate, dt);
    wave_ += dt;
    StepSide(SoulCasters, soulFade, 1, 0, dt);
    // The score casters turn the other way and 0.05 higher, which sets the two rings apart.
    StepSide(ScoreCasters, scoreFade, -1, 0.05f, dt);

    // Soul sparks leave only while the fade is between its ends; score sparks leave on any change,
    // up or down.
    if (cc.Boost_SoulBonus != lastSoulBonus_ && soulFade.v > 0.01f && soulFade.v < 1) SendParticle(1);
    if (cc.Boost_ScoreBonus != lastScoreBonus_) SendParticle(2);
    lastSoulBonus_ = cc.Boost_SoulBonus;
    lastScoreBonus_ = cc.Boost_ScoreBonus;
    BuildSparks();
}

void SoulBoostFx::BuildSparks() {
    if (!sparks_) return;
    sparks_->Clear(); // keeps the storage
    engine::Camera* gui = GameInfo::GuiCamera;
    // The quads borrow the GUI camera's axes to face it; with no camera they lie in the XY plane.
    const engine::Quaternion r = gui ? gui->rotation() : engine::Quaternion::identity();
    const Vector3 right = r * Vector3::right(), up = r * Vector3::up();
    auto& v = sparks_->editVertices();
    auto& c = sparks_->editColors();
    auto& uv = sparks_->editUV();
    auto& tris = sparks_->editTriangles();
    for (const SoulParticleFx* p : Pool) {
        if (p->Free()) continue;
        const Vector3 at = p->transform()->position();
        const Vector3 x = right * (p->Size * 0.5f), y = up * (p->Size * 0.5f);
        // Read before the corners are pushed: the third live spark starts at vertex 8.
        const int base = static_cast<int>(v.size());
        v.push_back(at - x - y);
        v.push_back(at + x - y);
        v.push_back(at + x + y);
        v.push_back(at - x + y);
        uv.push_back({0, 0});
        uv.push_back({1, 0});
        uv.push_back({1, 1});
        uv.push_back({0, 1});
        for (int k = 0; k < 4; ++k)
            c.push_back(p->Color);
        // Two triangles sharing the 0-2 diagonal, clockwise from the camera's side; with base 4
        // they are 4 7 6 and 4 6 5.
        for (int k : {0, 3, 2, 0, 2, 1})
            tris.push_back(base + k);
    }
    sparks_->MarkModified();
    // Equality here means the renderer's state is out of date, so it is switched only when sparks
    // appear or run out.
    if (auto* mr = ParticleRoot->gameObject()->GetComponent<engine::MeshRenderer>();
        mr && mr->enabled() == tris.empty())
        mr->SetEnabled(!tris.empty());
}

void SoulBoostFx::StepSide(std::array<engine::Transform*, CastersPerSide>& casters, const fx::Fade& fade,
                           float dir, float centreY, float dt) {
    const bool shown = fade.v > 0.01f;
    // At fade 1 the casters stop circling and keep their offsets, but still feed their trails as
    // the runner carries them along.
    const bool moving = shown && fade.v < 1;
    // Fade 0.5 gives 1.825, fade 1 gives 0.15.
    const float radius = kFarRadius - kRadiusGain * fade.v;
    const float speed = 150 + fx::Triangle(wave_, 0, 400, 800.0f / 150.0f);
    // Degrees per second turned into this frame's radians: at speed 150 and dt 0.02 the step is 3
    // degrees.
    const float turn = engine::Mathf::Deg2Rad * speed * dt * dir;
    const float c = std::cos(turn), s = std::sin(turn);
    const float now = engine::Time::time();
    for (std::size_t i = 0; i < casters.size(); ++i) {
        engine::Transform* caster = casters[i];
        if (!caster) continue;
        Show(caster, shown);
        if (!shown) {
            // Back to the far circle, to swoop in again with the next bonus.
            const float a = engine::Mathf::Deg2Rad * 120.0f * static_cast<float>(i);
            caster->SetLocalPosition({kFarRadius * std::cos(a), centreY, kFarRadius * std::sin(a)});
            continue;
        }
        engine::TrailRenderer* tr = TrailOf(caster);
        if (moving) {
            if (tr) tr->time = 0.3f - 0.25f * fade.v;
            // About the up axis through the centre; +dir turns clockwise seen from above.
            Vector3 p = caster->localPosition();
            p.y = centreY;
            const Vector3 q{p.x * c + p.z * s, centreY, -p.x * s + p.z * c};
            const float r = std::sqrt(q.x * q.x + q.z * q.z);
            // The rotation leaves the radius unchanged, so it is eased separately here. From 3.5
            // towards 1.825 with dt 0.02 it becomes 3.49.
            const float r2 = engine::Mathf::MoveTowards(r, radius, kRadialSpeed * dt);
            // Scaling by the ratio keeps the angle; a caster at the centre has no direction, and 0
            // avoids the division.
            const float k = r > 1e-5f ? r2 / r : 0;
            caster->SetLocalPosition({q.x * k, centreY, q.z * k});
        }
        if (tr) tr->AddPoint(caster->position(), now);
    }
}

bool SoulBoostFx::SendParticle(int Type) {
    engine::Camera* gui = GameInfo::GuiCamera;
    engine::Camera* main = GameInfo::MainCamera;
    if (!gui || !main || !FX) return false;
    for (SoulParticleFx* p : Pool) {
        // Takes the first free spark; when all are busy the loop ends and nothing is sent.
        if (!p->Free()) continue;
        Vector3 v = main->WorldToViewportPoint(FX->GetAnchorPos(0));
        // Replaces the main camera's depth, so the spark starts one unit in front of the GUI
        // camera.
        v.z = 1;
        const Vector3 from = gui->ViewportToWorldPoint(v);
        const Vector3 to = gui->ViewportToWorldPoint(GameInfo::Coin_CoinAnimTrg);
        p->StartParticle(from, to, Type);
        ++SparksSent;
        return true;
    }
    return false;
}
