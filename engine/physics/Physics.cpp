/*
 * Static front for the current engine's PhysicsWorld. Each call goes through World(), which
 * fetches the world and adds it if there is none, so even a getter or a query can create it.
 * Nothing is stored here: gravity and the trigger setting are read from and written to that world,
 * and so belong to one engine.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld& Physics::World() { return Engine::Current().GetOrAddSystem<PhysicsWorld>(); }

Vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vec3& g) { World().SetGravity(g); }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers; }
// Writes the world's own field, so the value lasts for later queries until it is set again.
void Physics::SetQueriesHitTriggers(bool value) { World().queriesHitTriggers = value; }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The null hit asks for the yes or no answer alone.
    return World().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::CheckSphere(const Vec3& position, float radius, uint32_t layerMask, QueryTriggerInteraction triggers) {
    // The default mask here leaves out layer 2 while OverlapSphere's takes in all layers, so with
    // defaults a collider on layer 2 can be found by OverlapSphere and still not count here.
    return !World().OverlapSphere(position, radius, layerMask, triggers, true).empty();
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(position, radius, layerMask, triggers);
}

void Physics::SyncTransforms() { World().SyncTransforms(); }

} // namespace engine
