#pragma once
// The engine's 3D physics system: one per Engine (engine.GetOrAddSystem<PhysicsWorld>()).
// Each FixedStep: colliders and bodies whose transforms moved (Transform::version) are pushed
// to the simulation, the world steps once, dynamic bodies' poses are written back to their
// transforms, then the contact events found in that step are delivered:
//   OnTriggerEnter / OnTriggerExit once per pair of colliders, OnCollisionEnter once per
//   pair while it stays in contact. A pair found in a step (whether the trigger was just
//   switched on, its object activated or teleported inside) reports its enter after that step.
//   A pair that ends because a collider was disabled or its object deactivated reports
//   OnTriggerExit after the next step, to the components still enabled. A pair that ends
//   because a collider was destroyed reports OnTriggerExit to the side that stays when the
//   collider is destroyed (end of frame), while it still exists to be named.
// Events go out in a fixed order (by registration), so a run is repeatable. The step's
// arrays come from ContactTracker; ContactDispatch delivers them (shared with 2D).
// Time scale 0 means no fixed steps, hence a frozen world.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    int Order() const override { return -100; }
    void FixedStep(float dt) override;

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    // Layer collision matrix: ignored layer pairs neither collide nor report triggers.
    // A compound body uses its Rigidbody object's layer for this.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Queries (see Physics for the documented facade). Layer masks: bit n = layer n.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit, float maxDistance,
                    uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers, bool firstOnly = false);

    bool queriesHitTriggers = true;

    // Brings the simulation up to date with the transforms now (queries and steps do it).
    void SyncTransforms();
    // Syncs as a query would, then returns a number that stays the same for as long as every
    // query limited to these layers would answer the same: it changes when a collider or
    // body on them moves, is built, comes or goes, or when any layer or trigger flag changes.
    // Lets a caller that repeats the same queries reuse their answers.
    uint64_t QueryVersion(uint32_t layerMask);

    // Counters for tests and the debug overlay.
    int ColliderCount() const;
    int BodyCount() const;
    int ActivePairCount() const;

    // Internal: called by the components.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    // Its exits still held for the next step go out now, while it can be named.
    void ColliderDestroyed(const Collider& c);
    // Its shape or trigger flag changed: it is rebuilt at the next step.
    void ColliderSettingsChanged(const Collider& c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    // Builds the body now if it is new, so velocity and force calls act at once.
    void EnsureBody(Rigidbody* b);
    Bounds ColliderBounds(const Collider& c);
    Rigidbody* AttachedBody(const Collider& c);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
