#pragma once
// Class-wide physics settings and queries for game code; they act on the active scene.
#include "engine/physics/PhysicsScene.h"

namespace engine {

class Physics {
  public:
    // Every layer except 2 ("Ignore Raycast").
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        uint32_t layerMask = DefaultRaycastLayers);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Applies the class-wide settings to a world (every scene's world gets them before each step).
    static void ApplySettings(PhysicsWorld& world);
};

} // namespace engine
