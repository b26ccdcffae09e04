#pragma once
// Queries on the current engine's physics world. They see the transforms as they are now,
// also between steps. Layer masks: bit n = layer n. Directions need not be unit length;
// a zero or non-finite direction or origin is logged and hits nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static PhysicsWorld& World();

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray, nearest first, one hit per collider.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray; colliders it overlaps at the start are not reported.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vec3& position, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vec3& position, float radius,
                                                uint32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void SyncTransforms();
};

} // namespace engine
