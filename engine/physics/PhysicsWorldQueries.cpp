// Queries: rays, sphere casts and overlaps, filtered by layer mask and trigger choice.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"

namespace engine {

using namespace physics_detail;

// An explicit Collide wins over the world's setting, UseGlobal follows it, and any other value
// leaves triggers out.
bool PhysicsWorld::Impl::HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

// The exact test for one collider. The collectors run it on each reported hit, since ProxyMayMatch
// can only judge a whole body.
bool PhysicsWorld::Impl::Accept(const ColliderSlot* s, uint32_t mask, bool triggers) {
    if (!s) return false;
    const Collider& c = *s->collider;
    if (!triggers && c.isTrigger()) return false;
    int layer = c.gameObject().layer();
    // Masking with 31 keeps the shift inside the 32 bits, as a larger shift is undefined. Layer 5
    // with mask 0x20 shifts down to 1 and passes.
    return (mask >> (layer & 31)) & 1u;
}

// Coarse filter run before any shape is tested. A body may hold children on several layers, so
// passing here does not mean that the child hit will be accepted.
bool PhysicsWorld::Impl::ProxyMayMatch(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderObject)
        return Accept(static_cast<const ColliderSlot*>(o->getUserPointer()), mask, triggers);
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodySlot*>(o->getUserPointer());
        if (!b->hasSolid) return false;
        // The layers its compound was built with are its children's own until a layer changes
        // (the next step rebuilds it); a body on none of the mask's layers cannot give a hit,
        // so the ray or sweep against its shapes is skipped.
        return GameObject::LayerVersion() != syncedLayers || (b->childLayers & mask) != 0;
    }
    return false;
}

// ---- queries ----

namespace {

// Callers check this before normalizing: a direction shorter than about 1e-6 would divide by
// nearly zero and spread NaN through the query.
bool ValidRay(const Vec3& origin, const Vec3& direction, const char* what) {
    if (!Finite(origin) || !Finite(direction) || glm::dot(direction, direction) < 1e-12f) {
        Log::Warning(std::string(what) + ": origin and direction must be finite and the direction non-zero");
        return false;
    }
    return true;
}

float ClampDistance(float d) {
    // NaN needs its own test because every comparison with it is false. An infinite distance falls
    // through to the cap below, which keeps the ray's end point finite.
    if (std::isnan(d) || d < 0) return 0;
    return std::min(d, kMaxQueryDistance);
}

} // namespace

// Serves both ray queries: with all unset it keeps the nearest hit, with all set one hit per
// collider. CastRay must fill in mask, impl, the end points and length before the test runs.
struct RayCollector : btCollisionWorld::RayResultCallback {
    uint32_t mask = 0;
    bool triggers = true;
    bool all = false;
    PhysicsWorld::Impl* impl = nullptr;
    btVector3 from, to;
    float length = 0;
    std::vector<RaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl->ProxyMayMatch(proxy, mask, triggers);
    }
    // The returned fraction tells Bullet how much of the ray still matters. Rejected hits return
    // the current value, so they do not shorten the ray.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in m_triangleIndex. Without shape info,
        // -1 stands for no child.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = impl->ColliderOf(r.m_collisionObject, child);
        if (!PhysicsWorld::Impl::Accept(s, mask, triggers)) return m_closestHitFraction;
        if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // A normal reported in the object's space is turned by the object's rotation to reach
        // world space.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        h.point = FromBt(from.lerp(to, r.m_hitFraction));
        h.normal = glm::normalize(FromBt(n));
        // The fraction runs from 0 to 1 along the ray, so 0.25 of a 40 m ray is 10 m.
        h.distance = r.m_hitFraction * length;
        h.collider = s->collider;
        if (all) {
            // A mesh can report several triangles on one ray. Hits at 7 and then 4 on the same
            // collider leave a single entry at 4.
            auto it = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& x) { return x.collider == h.collider; });
            if (it == hits.end()) hits.push_back(h);
            else if (h.distance < it->distance) *it = h;
            // In this mode the closest fraction is never lowered, so colliders behind the first
            // are still reported.
            return m_closestHitFraction;
        }
        // Shortens the ray to this hit, so anything farther is skipped from here on.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, h);
        return r.m_hitFraction;
    }
};

namespace {
void CastRay(PhysicsWorld::Impl& impl, RayCollector& cb, const Vec3& origin, const Vec3& direction, float maxDistance,
             uint32_t layerMask, bool triggers) {
    // Brings over transforms changed since the last sync, so the ray sees colliders where they are
    // now. The direction must already have passed ValidRay.
    impl.Sync(false);
    float len = ClampDistance(maxDistance);
    Vec3 dir = glm::normalize(direction);
    cb.mask = layerMask;
    cb.triggers = triggers;
    cb.impl = &impl;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * len);
    cb.length = len;
    impl.world.rayTest(cb.from, cb.to, cb);
}
} // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!ValidRay(origin, direction, "Physics.Raycast")) return false;
    RayCollector cb;
    CastRay(*impl_, cb, origin, direction, maxDistance, layerMask, Impl::HitsTriggers(triggers, queriesHitTriggers));
    if (cb.hits.empty()) return false;
    // On a miss the caller's hit is left untouched, and a null hit asks only for yes or no.
    if (hit) *hit = cb.hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!ValidRay(origin, direction, "Physics.RaycastAll")) return {};
    RayCollector cb;
    cb.all = true;
    CastRay(*impl_, cb, origin, direction, maxDistance, layerMask, Impl::HitsTriggers(triggers, queriesHitTriggers));
    // Bullet reports hits in the order it visits objects, not by distance.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

// Keeps only the nearest hit of a swept shape, with the same two-stage filter as the ray
// collector.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    uint32_t mask = 0;
    bool triggers = true;
    PhysicsWorld::Impl* impl = nullptr;
    float length = 0;
    std::optional<RaycastHit> best;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl->ProxyMayMatch(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = impl->ColliderOf(r.m_hitCollisionObject, child);
        if (!PhysicsWorld::Impl::Accept(s, mask, triggers)) return m_closestHitFraction;
        // The closest fraction stays as it was, so a collider farther along the path can still be
        // the result.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        RaycastHit h;
        // In spite of the field's name, Bullet's convex sweep gives this point in world space.
        h.point = FromBt(r.m_hitPointLocal);
        h.normal = glm::normalize(FromBt(n));
        // This is how far the sphere's centre travels, not the distance to the contact point. A
        // sphere of radius 1 cast 20 m straight at a wall 10 m away stops at fraction 0.45, a
        // distance of 9.
        h.distance = r.m_hitFraction * length;
        h.collider = s->collider;
        best = h;
        return r.m_hitFraction;
    }
};

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!ValidRay(origin, direction, "Physics.SphereCast")) return false;
    if (!std::isfinite(radius) || radius <= 0) {
        Log::Warning("Physics.SphereCast: radius must be positive; casting a ray instead");
        return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    impl_->Sync(false);
    float len = ClampDistance(maxDistance);
    Vec3 dir = glm::normalize(direction);
    btSphereShape sphere(radius);
    SweepCollector cb;
    cb.mask = layerMask;
    cb.triggers = Impl::HitsTriggers(triggers, queriesHitTriggers);
    cb.impl = impl_.get();
    cb.length = len;
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    // Both poses have the same rotation, so the sweep is a pure translation.
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * len));
    impl_->world.convexSweepTest(&sphere, from, to, cb, 0);
    if (!cb.best) return false;
    if (hit) *hit = *cb.best;
    return true;
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    uint32_t mask = 0;
    bool triggers = true;
    bool firstOnly = false;
    PhysicsWorld::Impl* impl = nullptr;
    const btCollisionObject* probe = nullptr;
    std::vector<ColliderSlot*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Skips the remaining objects once one collider is found. The object being tested may
        // still add several of its children, so firstOnly does not promise a single result.
        if (firstOnly && !found.empty()) return false;
        return impl->ProxyMayMatch(proxy, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports near misses; a positive distance is a gap between the shapes.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the pair in either order, so the probe is found by address.
        bool probeIs0 = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* w = probeIs0 ? w1 : w0;
        int index = probeIs0 ? index1 : index0;
        // Rebuild stores the slot in each collider's shape, which names a compound's child
        // directly. If the reported shape carries no pointer, the object and index are used
        // instead.
        auto* s = static_cast<ColliderSlot*>(w->getCollisionShape()->getUserPointer());
        if (!s) s = impl->ColliderOf(w->getCollisionObject(), index);
        if (!PhysicsWorld::Impl::Accept(s, mask, triggers)) return 0;
        // One collider can yield several contact points but is listed once.
        if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
        return 0;
    }
};

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers, bool firstOnly) {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) {
        Log::Warning("Physics.OverlapSphere: centre must be finite and the radius non-negative");
        return {};
    }
    impl_->Sync(false);
    // Radius 0 is allowed as a point test, so it is raised to a tiny sphere.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe lives on the stack and is never added to the world; contactTest only compares it
    // with what is there.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb;
    cb.mask = layerMask;
    cb.triggers = Impl::HitsTriggers(triggers, queriesHitTriggers);
    cb.firstOnly = firstOnly;
    cb.impl = impl_.get();
    cb.probe = &probe;
    impl_->world.contactTest(&probe, cb);
    // Sorting by id makes the result independent of the order in which Bullet visits objects.
    std::sort(cb.found.begin(), cb.found.end(), [](ColliderSlot* a, ColliderSlot* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    for (auto* s : cb.found) out.push_back(s->collider);
    return out;
}

} // namespace engine
