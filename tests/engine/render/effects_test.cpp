// Particles, trails and sprites: simulation, mesh building and how the scene draws them.
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// Drives particles, trails and sprites directly with times and poses given by the test, so no
// result depends on a real clock. Particles enter through Emit or through Play and the emission
// rate, age in Simulate, and become quads in BuildMesh; trail points enter and expire in AddPoint.
// The sprite test follows one quad and the material copy made for it. The last test puts live
// effects into a scene and counts what SceneRenderer passes to a recording backend.
TEST(ParticleSystem, BurstsAgeAndDie) {
    ParticleSystem ps;
    // A range with equal ends fixes the value, so every particle lives exactly one second and the
    // whole burst dies together.
    ps.startLifetime = {1, 1};
    ps.startSpeed = {2, 2};
    ps.gravityModifier = 1;
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_FALSE(ps.isPlaying()); // a burst does not start emission
    // The two vectors are the right and up directions the quads are spread along. Each particle
    // takes four vertices, so 10 particles give 40.
    const Mesh& m = ps.BuildMesh({1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(m.vertices().size(), 40u);
    EXPECT_TRUE(m.IsValid());
    // Half the lifetime, so all ten are left. Gravity takes 9.81 * 0.5 = 4.905 off an upward speed
    // of at most 2, which leaves at most about -2.9.
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), 10);
    // Gravity has pulled every particle's velocity down by g * t.
    for (const auto& p : ps.particles())
        EXPECT_LT(p.velocity.y, 2.0f - 9.81f * 0.5f + 1e-3f);
    // The age is now 0.5 + 0.6 = 1.1 s, past the lifetime of 1.
    ps.Simulate(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.BuildMesh({1, 0, 0}, {0, 1, 0}).vertices().empty());
}

TEST(ParticleSystem, EmissionRateDurationLoopingAndCap) {
    ParticleSystem ps;
    // Far longer than the simulated time, so no particle dies and the count equals the number
    // emitted.
    ps.startLifetime = {10, 10};
    ps.emissionRate = 20;
    ps.duration = 1;
    ps.looping = false;
    ps.Play();
    for (int i = 0; i < 30; ++i)
        ps.Simulate(0.05f);            // 1.5 s
    EXPECT_EQ(ps.particleCount(), 20); // only during the 1 s duration
    EXPECT_FALSE(ps.isPlaying());
    // Emission has ended but the particles live on, so the system is alive without playing.
    EXPECT_TRUE(ps.isAlive());

    // Twenty steps of 0.05 s make 1 s, two rounds of the 0.5 s duration. At 100 per second that
    // would be 100 particles, but the cap holds them at 30.
    ParticleSystem loop;
    loop.startLifetime = {10, 10};
    loop.emissionRate = 100;
    loop.duration = 0.5f;
    loop.maxParticles = 30;
    loop.Play();
    for (int i = 0; i < 20; ++i)
        loop.Simulate(0.05f);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_EQ(loop.particleCount(), 30);
    loop.Stop();
    EXPECT_EQ(loop.particleCount(), 30); // stopping lets live particles finish
    // The flag removes the live particles as well as ending emission.
    loop.Stop(true);
    EXPECT_EQ(loop.particleCount(), 0);
}

TEST(ParticleSystem, OwnRandomnessLeavesTheGameSequenceAlone) {
    // Reads the number that follows this seed, then seeds again. If emitting drew from the global
    // generator, the value read after the two bursts would be a later one in the sequence.
    Random::InitState(42);
    const float expected = Random::value();
    Random::InitState(42);
    ParticleSystem a, b;
    // Equal seeds have to give equal particles one by one, so the velocities are compared exactly.
    a.SetSeed(7);
    b.SetSeed(7);
    a.shape = b.shape = ParticleShape::Sphere;
    a.startSpeed = b.startSpeed = {0.5f, 3};
    a.Emit(50);
    b.Emit(50);
    EXPECT_EQ(Random::value(), expected);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
}

TEST(ParticleSystem, ConeEmitsAlongTheEmitterForward) {
    ParticleSystem ps;
    ps.shapeAngle = 10;
    ps.startSpeed = {1, 1};
    // Set before Emit, because particles start from the pose the emitter has at that moment.
    ps.SetEmitterPose({5, 0, 0}, Quaternion::Euler(0, 90, 0)); // forward = +x
    ps.Emit(20);
    for (const auto& p : ps.particles()) {
        // A direction within 10 degrees of forward keeps at least cos 10° = 0.985 of its unit
        // speed along x.
        EXPECT_GT(p.velocity.x, 0.95f);
        EXPECT_NEAR(p.position.x, 5, 0.11f);
    }
}

TEST(TrailRenderer, KeepsRecentPointsAndTapers) {
    TrailRenderer t;
    t.time = 1;
    t.minVertexDistance = 0.5f;
    t.startWidth = 0.4f;
    t.endWidth = 0;
    t.AddPoint({0, 0, 0}, 0);
    t.AddPoint({0.1f, 0, 0}, 0.1f); // too close: not a new point
    EXPECT_EQ(t.positionCount(), 1);
    t.AddPoint({1, 0, 0}, 0.2f);
    t.AddPoint({2, 0, 0}, 0.9f);
    EXPECT_EQ(t.positionCount(), 3);
    // The argument is the eye position the ribbon turns towards. Each point gives two vertices,
    // oldest point first, so 0 and 1 are the tail and 4 and 5 the head.
    const Mesh& m = t.BuildMesh({1, 0, -10});
    ASSERT_EQ(m.vertices().size(), 6u);
    EXPECT_TRUE(m.IsValid());
    // Head (newest, age 0): full width; oldest (age 0.9): nearly none.
    EXPECT_NEAR((m.vertices()[4] - m.vertices()[5]).magnitude(), 0.4f, 1e-4f);
    // At age 0.9 of 1 s the width has shrunk to 0.4 * 0.1 = 0.04.
    EXPECT_LT((m.vertices()[0] - m.vertices()[1]).magnitude(), 0.05f);
    // One point expires as another is added, so the count stays at 3 while index 0 moves on to the
    // point at x = 1.
    t.AddPoint({3, 0, 0}, 1.15f); // the first point is now older than 1 s
    EXPECT_EQ(t.positionCount(), 3);
    EXPECT_EQ(t.GetPosition(0), Vector3(1, 0, 0));
    // With emitting off, AddPoint adds nothing but still drops old points; by time 5 all of them
    // have expired.
    t.emitting = false;
    t.AddPoint({4, 0, 0}, 5);
    EXPECT_EQ(t.positionCount(), 0);
}

TEST(SpriteRenderer, QuadFromRectPivotAndFlipWithItsOwnMaterialCopy) {
    auto tex = std::make_shared<Texture>(200, 100);
    SpriteRenderer sr;
    // 200 x 100 pixels at 100 per unit make a quad of 2 x 1 units. With the pivot in the lower
    // left corner, the opposite corner is at (2, 1).
    sr.sprite = Sprite::Create(tex, 100);
    sr.sprite->pivot = {0, 0};
    const Mesh& m = sr.mesh();
    ASSERT_EQ(m.vertices().size(), 4u);
    EXPECT_EQ(m.vertices()[2], Vector3(2, 1, 0));
    sr.flipX = true;
    // The flip shows in the texture coordinates: the first corner now reads from the right edge, u
    // = 1.
    EXPECT_EQ(sr.mesh().uv()[0], Vector2(1, 0));

    auto shared = std::make_shared<Material>(ShaderLibrary::Shared().Find("Veldaro/UnlitFade"));
    // The renderer returns a copy that carries the sprite's texture, so sprites with different
    // textures can share one material.
    const Material* drawn = sr.drawMaterial(shared);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->mainTexture(), tex);
    EXPECT_EQ(shared->mainTexture(), nullptr); // the shared material is untouched
    EXPECT_EQ(sr.drawMaterial(shared), drawn); // no copy per frame
    shared->SetFloat("_Blend", 0.5f);
    EXPECT_EQ(sr.drawMaterial(shared)->GetFloat("_Blend"), 0.5f); // changes reach the copy
}

TEST(SceneRenderer, DrawsLiveEffectsFacingTheCamera) {
    Scene scene;
    scene.SetActive();
    GameObject* camObj = scene.CreateGameObject("Cam");
    camObj->AddComponent<Camera>();
    camObj->transform()->SetPosition({0, 0, -5}); // the dust at the origin is in view
    GameObject* fx = scene.CreateGameObject("Dust");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Emit makes the particles at once, so the system has something to draw without a Simulate
    // step.
    ps->Emit(3);
    GameObject* idle = scene.CreateGameObject("Idle");
    idle->AddComponent<ParticleSystem>()->Stop(true); // nothing alive: nothing drawn
    GameObject* runner = scene.CreateGameObject("Runner");
    auto* trail = runner->AddComponent<TrailRenderer>();
    // Two points, the fewest that can span a ribbon.
    trail->AddPoint({0, 0, 5}, 0);
    trail->AddPoint({1, 0, 5}, 0.1f);
    NullRenderBackend backend;
    SceneRenderer sr(backend);
    sr.Render(scene, 100, 100);
    // One call for the dust and one for the trail; the emptied system adds none.
    ASSERT_EQ(backend.calls.size(), 2u);
    for (const auto& c : backend.calls) {
        EXPECT_EQ(c.world.GetPosition(), Vector3(0, 0, 0)); // world-space meshes
        EXPECT_TRUE(c.material->shader() != nullptr);
    }
}

} // namespace
