#pragma once
// Internal to engine/physics: the simulation-side state behind each physics component.
// Only the physics sources include this (it pulls in Bullet); the game never sees it.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ContactTracker.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

// btCollisionObject::getUserIndex() tells which slot its user pointer is.
enum ObjectKind : int { kNone = 0, kColliderObject = 1, kBodyObject = 2 };

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

struct BodySlot;

struct ColliderSlot {
    TransformWatch watch;  // owner: this slot
    Collider* collider = nullptr;
    uint64_t id = 0;  // registration order: fixes the order of compound children and overlaps
    size_t index = 0;  // in the world's list
    ContactId contact;  // names it in contact events

    // As built.
    ColliderShape shape;
    Vec3 scale{1};
    bool trigger = false;
    int layer = 0;
    unsigned version = ~0u;
    Transform* parent = nullptr;
    bool needsResolve = true;
    bool needsRebuild = true;
    bool settingsQueued = false;  // in the world's changedSettings

    BodySlot* body = nullptr;  // the body it moves with (also for events)
    bool inCompound = false;
    int childIndex = -1;

    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::vector<float> heights;
    std::unique_ptr<btCollisionObject> object;  // standalone (not a compound child)
};

struct BodySlot {
    TransformWatch watch;  // owner: this slot
    Rigidbody* body = nullptr;
    uint64_t id = 0;
    size_t index = 0;

    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderSlot*> children;  // compound child i = children[i]
    bool hasSolid = false;
    bool shapeDirty = true;
    bool childPosesDirty = false;
    bool inWorld = false;
    unsigned version = ~0u;
    uint32_t childLayers = 0;

    // Config as built.
    float mass = -1;
    bool kinematic = false;
    bool gravity = true;
    float drag = -1, angularDrag = -1;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    int layer = 0;

    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
};

struct JointSlot {
    Joint* joint = nullptr;
    size_t index = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;
    uint64_t key = 0;
    Vec3 anchor{0}, connectedAnchor{0};
    bool autoConfigure = true;
    bool dirty = true;
    bool warned = false;
};

} // namespace engine::physics_detail
