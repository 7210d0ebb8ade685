#pragma once
// CPU-simulated particles drawn as camera-facing quads. Emits over time while playing and in
// bursts through Emit(n); each particle moves with its velocity and gravity, and fades and scales
// from its start values towards the end colour and size over its lifetime. Randomness comes from
// the system's own generator, so effects never change the game's random sequence.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/Field.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Material;

enum class ParticleShape { Sphere, Hemisphere, Cone, Box };
enum class ParticleSpace { Local, World };

// A value drawn uniformly between min and max (equal for a constant).
struct ParticleRange {
    float min = 0, max = 0;
};

// In data: a number (constant) or [min, max].
template <> struct FieldTraits<ParticleRange> {
    static void Load(const Json& j, ParticleRange& v, FieldReader& r) {
        if (j.is_number())
            v = {j.get<float>(), j.get<float>()};
        else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
            v = {j[0].get<float>(), j[1].get<float>()};
        else
            r.Error("expected a number or [min, max]");
    }
    static Json Dump(const ParticleRange& v, FieldWriter&) { return Json::array({v.min, v.max}); }
};

class ParticleSystem : public Behaviour {
  public:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1;
        float size = 0.1f;
        float rotation = 0, angularVelocity = 0;
        Color color = Color::white();
    };

    ParticleSystem();

    // --- settings ---
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{1, 1};
    ParticleRange startSpeed{1, 1};
    ParticleRange startSize{0.1f, 0.1f};
    ParticleRange startRotation{0, 0};   // degrees
    ParticleRange angularVelocity{0, 0}; // degrees per second
    Color startColor = Color::white();
    Color endColor = Color::white(); // multiplies the start colour at the end of life
    float endSize = 1;               // size factor at the end of life
    float gravityModifier = 0;       // times the world gravity (0, -9.81, 0)
    float drag = 0;                  // fraction of speed lost per second
    float emissionRate = 10;         // particles per second while playing
    bool emissionEnabled = true;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.1f;
    float shapeAngle = 25; // cone half-angle, degrees
    Vector3 boxSize{1, 1, 1};
    ParticleSpace simulationSpace = ParticleSpace::World;
    std::shared_ptr<Material> material; // null: the default particle material

    // --- control ---
    void Play();
    // Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }
    // Emits count particles now (also while stopped).
    void Emit(int count);
    // Emits one particle with these values (position in the system's simulation space), also while
    // stopped; nothing past maxParticles.
    void EmitAt(const Vector3& position, const Vector3& velocity, float size, float lifetime,
                const Color& color);
    // Advances by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    bool isAlive() const { return isPlaying() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    void SetSeed(std::uint32_t seed) { rng_ = seed ? seed : 1; }

    // Quads facing a viewer with the given right and up axes (world space). World-space systems
    // build world coordinates (draw with the identity); local ones build local coordinates.
    const Mesh& BuildMesh(const Vector3& viewRight, const Vector3& viewUp);

    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder& t);

    // For a system without an object (tests, tools): where the emitter sits.
    void SetEmitterPose(const Vector3& position, const Quaternion& rotation);

  private:
    float Random01();
    float Range(const ParticleRange& r) { return r.min + (r.max - r.min) * Random01(); }
    void SpawnOne();
    Vector3 emitterPosition() const;
    Quaternion emitterRotation() const;

    std::vector<Particle> particles_;
    Mesh mesh_;
    std::uint32_t rng_ = 0x2545F491u;
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    Vector3 poseP_;
    Quaternion poseR_ = Quaternion::identity();
};

} // namespace engine
