#pragma once
// Internal to engine/physics: the state behind PhysicsWorld, shared by the sources that each
// hold one part of it (PhysicsWorld*.cpp: shapes, body settings, joints, transform sync,
// contact events, queries). Pulls in Bullet; the game never sees it.
#include <bit>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContactStage.h"
#include "engine/physics/BulletSlots.h"
#include "engine/physics/BulletStepWorld.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace physics_detail {

// Contact points closer than this count as touching (Bullet keeps points a little apart).
constexpr float kTouchDistance = 0.001f;
// Rays and casts are clamped to this length, metres.
constexpr float kMaxQueryDistance = 1e6f;

struct Side {
    ColliderSlot* slot = nullptr;
    BodySlot* body = nullptr;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
    bool solid = false;
};

inline std::string Describe(const Collider& c) { return "'" + c.gameObject().name() + "' (" + c.TypeName() + ")"; }

inline bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Hooks3D {
    static constexpr const char* kEnter = "OnTriggerEnter";
    static constexpr const char* kExit = "OnTriggerExit";
    static constexpr const char* kCollide = "OnCollisionEnter";
    static void Enter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void Exit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void Collide(Component& c, const Collision& col) { c.OnCollisionEnter(col); }
};

using ContactStage3D = ContactStage<ColliderSlot, Collider, Collision, Hooks3D>;
using ContactEvent3D = ContactStage3D::Event;

} // namespace physics_detail

struct PhysicsWorld::Impl {
    using ColliderSlot = physics_detail::ColliderSlot;
    using BodySlot = physics_detail::BodySlot;
    using JointSlot = physics_detail::JointSlot;
    using Side = physics_detail::Side;

    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
            auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
            Side s0 = impl->SideOf(o0), s1 = impl->SideOf(o1);
            if (!s0.slot && !s0.body) return false;
            if (!s1.slot && !s1.body) return false;
            if (s0.body && s0.body == s1.body) return false;
            if (!impl->LayersCollide(s0.layer, s1.layer)) return false;
            if (s0.trigger || s1.trigger) return s0.body || s1.body;
            return s0.solid && s1.solid && (s0.dynamic || s1.dynamic);
        }
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    physics_detail::BulletStepWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::vector<std::unique_ptr<JointSlot>> joints;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // freed once compounds are rebuilt
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds;
    uint64_t nextId = 1;
    // Colliders, bodies or joints added or removed; with the transforms' global version it
    // lets a query skip the sync when nothing changed since the last one.
    uint64_t structureEpoch = 0;
    uint64_t syncedStructure = ~0ull;
    uint64_t syncedTransforms = ~0ull;
    // Colliders and bodies whose transform moved since the last sync (see the slots' watch).
    std::vector<TransformWatch*> movedColliders;
    std::vector<TransformWatch*> movedBodies;
    // Colliders whose settings changed since the last step, and the layers the last step saw.
    std::vector<ColliderSlot*> changedSettings;
    uint64_t syncedLayers = ~0ull;
    // Per layer: bumped when what a query on that layer meets may have changed (a collider
    // or body on it moved, was built or left the simulation); trigger flags changed anywhere.
    uint64_t layerVersions[32] = {};
    uint64_t settingsVersion = 0;
    void TouchLayer(int layer) { ++layerVersions[layer & 31]; }
    void TouchBody(const BodySlot& b) {
        TouchLayer(b.layer);
        for (uint32_t bits = b.childLayers; bits; bits &= bits - 1) TouchLayer(std::countr_zero(bits));
    }
    uint32_t ignore[32] = {};

    physics_detail::ContactStage3D contacts;
    std::vector<btPersistentManifold*> stepManifolds;  // a begun pair's tag - 1
    float lastDt = 0.02f;

    Impl();
    ~Impl();

    bool LayersCollide(int a, int b) const {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
        return (ignore[a] & (1u << b)) == 0;
    }

    Side SideOf(const btCollisionObject* o) const {
        Side s;
        if (o->getUserIndex() == physics_detail::kColliderObject) {
            s.slot = static_cast<ColliderSlot*>(o->getUserPointer());
            s.body = s.slot->body;
            s.layer = s.slot->layer;
            s.trigger = s.slot->trigger;
            s.solid = !s.trigger;
        } else if (o->getUserIndex() == physics_detail::kBodyObject) {
            s.body = static_cast<BodySlot*>(o->getUserPointer());
            s.layer = s.body->layer;
            s.dynamic = !s.body->kinematic;
            s.solid = s.body->hasSolid;
        }
        return s;
    }

    // The collider behind a collision object, given the compound child index where known.
    ColliderSlot* ColliderOf(const btCollisionObject* o, int childIndex) const {
        if (o->getUserIndex() == physics_detail::kColliderObject) return static_cast<ColliderSlot*>(o->getUserPointer());
        if (o->getUserIndex() == physics_detail::kBodyObject) {
            auto* b = static_cast<BodySlot*>(o->getUserPointer());
            if (b->children.empty()) return nullptr;
            if (childIndex >= 0 && childIndex < int(b->children.size())) return b->children[size_t(childIndex)];
            return b->children.front();
        }
        return nullptr;
    }

    static Vec3 AbsScale(const Transform& t) {
        Vec3 s = t.lossyScale();
        return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    }

    // World pose of a collider's shape (centre offset applied, scale left to the shape).
    static btTransform ColliderPose(const ColliderSlot& s) {
        const Transform& t = s.collider->transform();
        return physics_detail::ToBt(t.TransformPoint(s.shape.center), t.rotation());
    }

    static btTransform BodyPose(const BodySlot& b) {
        const Transform& t = b.body->transform();
        return physics_detail::ToBt(t.position(), t.rotation());
    }


    // Shapes (PhysicsWorldShapes.cpp).
    std::unique_ptr<btCollisionShape> MakeShape(ColliderSlot& s);
    void RemoveStandalone(ColliderSlot& s);
    void LeaveCompound(ColliderSlot& s);
    void RetireShape(ColliderSlot& s);
    void Rebuild(ColliderSlot& s);
    void Readd(ColliderSlot& s);

    // Body settings and compound shapes (PhysicsWorldBodies.cpp).
    void ApplyBodyConfig(BodySlot& b);
    bool ConfigChanged(const BodySlot& b) const;
    void RebuildCompound(BodySlot& b);
    void UpdateChildPoses(BodySlot& b);

    // Joints (PhysicsWorldJoints.cpp).
    static uint64_t SettingsKeyOf(const Joint& j);
    void RemoveConstraint(JointSlot& j);
    void BuildJoint(JointSlot& js);

    // Transforms to the simulation and back (PhysicsWorldSync.cpp).
    void Resolve(ColliderSlot& s);
    void Sync(bool full);
    void SyncNow(bool full);
    void SyncCollider(ColliderSlot& s, bool full);
    void SyncBody(BodySlot& b);
    void ApplyMoves();
    void WriteBack();

    // Contact events (PhysicsWorldEvents.cpp).
    void GatherContacts();
    void FillCollision(physics_detail::ContactEvent3D& e, btPersistentManifold* m) const;
    std::vector<physics_detail::ContactEvent3D> TakeStepEvents();

    // Queries (PhysicsWorldQueries.cpp).
    static bool HitsTriggers(QueryTriggerInteraction q, bool global);
    static bool Accept(const ColliderSlot* s, uint32_t mask, bool triggers);
    // Cheap test before the narrow phase: false only where no hit could be accepted.
    bool ProxyMayMatch(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) const;
};

} // namespace engine
