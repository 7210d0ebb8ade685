/*
 * Keeps one shared set of physics settings and forwards ray casts to the active scene. The setters
 * and IgnoreLayerCollision change only the shared copy; a world receives the values when
 * ApplySettings is called on it.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {
namespace {
struct Settings {
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    // Entry i has one bit for each layer that layer i collides with; all bits start set.
    uint32_t layerMasks[32];
    Settings() { std::fill(std::begin(layerMasks), std::end(layerMasks), kAllLayers); }
};

// The static is built on the first call, so it is ready even for code that runs during static
// initialisation.
Settings& Current() {
    static Settings s;
    return s;
}

bool ValidLayer(int l) {
    return l >= 0 && l <= 31;
}
} // namespace

Vector3 Physics::gravity() {
    return Current().gravity;
}
void Physics::SetGravity(const Vector3& g) {
    Current().gravity = g;
}
bool Physics::queriesHitTriggers() {
    return Current().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool on) {
    Current().queriesHitTriggers = on;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    Scene* scene = Scene::Active();
    if (!scene) return false;
    return PhysicsScene::Of(scene)->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask) {
    // Needed only to call the full overload; the hit details are dropped and triggers follow the
    // global setting.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

void Physics::IgnoreLayerCollision(int l1, int l2, bool ignore) {
    if (!ValidLayer(l1) || !ValidLayer(l2)) return;
    uint32_t* m = Current().layerMasks;
    if (ignore) {
        // Both entries change so the relation stays symmetric: ignoring layers 3 and 5 clears bit
        // 5 of entry 3 and bit 3 of entry 5.
        m[l1] &= ~(1u << l2);
        m[l2] &= ~(1u << l1);
    } else {
        m[l1] |= 1u << l2;
        m[l2] |= 1u << l1;
    }
}

bool Physics::GetIgnoreLayerCollision(int l1, int l2) {
    // A layer outside 0 to 31 reads as not ignored, and the check keeps the array index and shift
    // in range.
    if (!ValidLayer(l1) || !ValidLayer(l2)) return false;
    return !((Current().layerMasks[l1] >> l2) & 1u);
}

void Physics::ApplySettings(PhysicsWorld& world) {
    const Settings& s = Current();
    world.gravity = s.gravity;
    world.queriesHitTriggers = s.queriesHitTriggers;
    world.SetLayerCollisionMasks(s.layerMasks);
}

} // namespace engine
