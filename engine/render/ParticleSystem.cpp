/*
 * Runs a particle effect on the CPU, from spawning to the quads that get drawn. Update() passes
 * the frame time to Simulate(), which first ages and moves the live particles, then advances the
 * playing clock and spawns new ones through Emit(). BuildMesh() turns the current particles into
 * one reused mesh. Spawning draws its random values from one generator state, so the order of
 * those draws decides how an effect looks for a given seed.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kDeg2Rad = 0.0174532924f;
const Vector3 kGravity{0, -9.81f, 0};
} // namespace

REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(TypeBuilder& t) {
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("endColor", &ParticleSystem::endColor);
    t.Field("endSize", &ParticleSystem::endSize);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("drag", &ParticleSystem::drag);
    t.Field("emissionRate", &ParticleSystem::emissionRate);
    t.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("shapeRadius", &ParticleSystem::shapeRadius);
    t.Field("shapeAngle", &ParticleSystem::shapeAngle);
    t.Field("boxSize", &ParticleSystem::boxSize);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("material", &ParticleSystem::material);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startRotation", &ParticleSystem::startRotation);
    t.Field("angularVelocity", &ParticleSystem::angularVelocity);
}

ParticleSystem::ParticleSystem() {
    particles_.reserve(64);
}

void ParticleSystem::Awake() {
    // The low bit is forced on because the xorshift in Random01() would stay at zero forever from
    // a zero state. This replaces a seed given through SetSeed() before Awake().
    rng_ = static_cast<std::uint32_t>(GetInstanceID() * 2654435761u) | 1u;
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    // After Stop() or the end of a non-looping run, stepping goes on until the last particle dies.
    // A pause freezes everything.
    if (isPlaying() || (!paused_ && !particles_.empty())) Simulate(Time::deltaTime());
}

void ParticleSystem::SetEmitterPose(const Vector3& position, const Quaternion& rotation) {
    poseP_ = position;
    poseR_ = rotation;
}

Vector3 ParticleSystem::emitterPosition() const {
    // With an object attached its transform decides, and the pose from SetEmitterPose() is
    // ignored.
    return gameObject() ? transform()->position() : poseP_;
}
Quaternion ParticleSystem::emitterRotation() const {
    return gameObject() ? transform()->rotation() : poseR_;
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly. Both 0 and 1 can come out.
    return (rng_ & 0xFFFFFF) / float(0xFFFFFF);
}

void ParticleSystem::Play() {
    // The clock restarts only from a stopped state, so Play() after Pause() resumes where it left
    // off. Live particles are kept either way.
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        SpawnOne();
}

void ParticleSystem::EmitAt(const Vector3& position, const Vector3& velocity, float size, float lifetime,
                            const Color& color) {
    if (maxParticles <= 0 || static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    p.position = position;
    p.velocity = velocity;
    p.size = size;
    // Kept above zero because BuildMesh() divides age by lifetime.
    p.lifetime = std::max(lifetime, 1e-3f);
    p.rotation = Range(startRotation);
    p.angularVelocity = Range(angularVelocity);
    p.color = color;
    particles_.push_back(p);
}

void ParticleSystem::SpawnOne() {
    if (maxParticles <= 0 || static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // Direction and start point in the emitter's frame (+z forward).
    Vector3 dir{0, 0, 1}, start;
    switch (shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
        // An even z with an even angle spreads directions evenly over the sphere. r is the ring's
        // radius at that height: z = 0.6 gives r = 0.8.
        const float z = shape == ParticleShape::Sphere ? Random01() * 2 - 1 : Random01();
        const float a = Random01() * 6.2831853f;
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
        start = dir * (shapeRadius * Random01());
        break;
    }
    case ParticleShape::Cone: {
        const float a = Random01() * 6.2831853f;
        // The square root spreads directions evenly over the cone's cross-section instead of
        // crowding the axis. At 25 degrees the tangent is about 0.466, so a draw of 0.25 gives a
        // spread of about 0.233, or 13 degrees off the axis.
        const float spread = std::tan(shapeAngle * kDeg2Rad) * std::sqrt(Random01());
        dir = Vector3{spread * std::cos(a), spread * std::sin(a), 1}.normalized();
        const float rr = shapeRadius * std::sqrt(Random01());
        // Reuses the direction's angle, so particles flare outwards from the disc and do not cross
        // the axis.
        start = {rr * std::cos(a), rr * std::sin(a), 0};
        break;
    }
    case ParticleShape::Box:
        // Only the start point varies; the direction stays +z.
        start = {(Random01() - 0.5f) * boxSize.x, (Random01() - 0.5f) * boxSize.y,
                 (Random01() - 0.5f) * boxSize.z};
        break;
    }
    const float speed = Range(startSpeed);
    if (simulationSpace == ParticleSpace::World) {
        // The emitter's pose is baked in at birth, so moving the emitter later leaves live
        // world-space particles where they are.
        const Quaternion r = emitterRotation();
        p.position = emitterPosition() + r * start;
        p.velocity = r * dir * speed;
    } else {
        p.position = start;
        p.velocity = dir * speed;
    }
    p.lifetime = std::max(Range(startLifetime), 1e-3f);
    p.size = Range(startSize);
    p.rotation = Range(startRotation);
    p.angularVelocity = Range(angularVelocity);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0 || paused_) return;
    // Age and move; dead particles are swapped out (order does not matter for additive looks, and
    // alpha looks are sorted per system only).
    const Vector3 g = kGravity * gravityModifier;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. The clamp at 0 makes a long step stop the
    // particle rather than reverse it.
    const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i is not advanced, because the particle moved into this place still needs its own
            // step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    if (playing_) {
        time_ += dt;
        if (emissionEnabled && emissionRate > 0) {
            // Carries the fraction of a particle over between steps. At 10 per second and 0.016 s
            // a step adds 0.16; the seventh reaches 1.12, emits one and leaves 0.12. Spawning
            // after the ageing loop lets new particles start at age 0.
            emitDebt_ += emissionRate * dt;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
        // Looping keeps the overshoot: 5.02 s with a duration of 5 wraps to 0.02. The lower limit
        // keeps fmod from dividing by zero.
        if (time_ >= duration) {
            if (looping)
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
            else
                playing_ = false;
        }
    }
}

// The returned mesh is the system's own and is overwritten by the next call.
const Mesh& ParticleSystem::BuildMesh(const Vector3& viewRight, const Vector3& viewUp) {
    mesh_.Clear(); // keeps the storage
    auto& v = mesh_.editVertices();
    auto& n = mesh_.editNormals();
    auto& c = mesh_.editColors();
    auto& uv = mesh_.editUV();
    auto& t = mesh_.editTriangles();
    Vector3 right = viewRight, up = viewUp;
    if (simulationSpace == ParticleSpace::Local && gameObject()) {
        // Local particles: the view axes in the emitter's frame.
        const Quaternion inv = Quaternion::Inverse(transform()->rotation());
        right = inv * right;
        up = inv * up;
    }
    // Points back at the viewer: right = +x and up = +y give -z.
    const Vector3 normal = Vector3::Cross(up, right).normalized();
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        // Half the quad's width, as corners are offset both ways from the centre. Size 0.2 with
        // endSize 0.5 at mid-life gives 0.2 * 0.75 * 0.5 = 0.075.
        const float size = p.size * (1 + (endSize - 1) * life) * 0.5f;
        const Color col = Color::Lerp(p.color, p.color * endColor, life);
        const float a = p.rotation * kDeg2Rad;
        const float ca = std::cos(a), sa = std::sin(a);
        // Turns both axes within the quad's plane; a positive angle runs counter-clockwise on
        // screen.
        const Vector3 r = (right * ca + up * sa) * size;
        const Vector3 u = (up * ca - right * sa) * size;
        const int base = static_cast<int>(v.size());
        v.push_back(p.position - r - u);
        v.push_back(p.position + r - u);
        v.push_back(p.position + r + u);
        v.push_back(p.position - r + u);
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        for (int k = 0; k < 4; ++k) {
            c.push_back(col);
            n.push_back(normal);
        }
        // Seen from the viewer (right, up on screen): 0 -> 3 -> 2 runs clockwise.
        t.insert(t.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    // The edits above bypass the setters, so bounds and version are brought up to date here.
    mesh_.MarkModified();
    return mesh_;
}

} // namespace engine
