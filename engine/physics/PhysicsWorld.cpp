#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SlotList.h"
#include "engine/physics/BulletSlots.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

using namespace physics_detail;

namespace {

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

std::string Describe(const Collider& c) { return "'" + c.gameObject().name() + "' (" + c.TypeName() + ")"; }

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct PairKey {
    ColliderSlot* a;
    ColliderSlot* b;
    bool trigger;
    bool operator<(const PairKey& o) const {
        if (a->id != o.a->id) return a->id < o.a->id;
        if (b->id != o.b->id) return b->id < o.b->id;
        return trigger < o.trigger;
    }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
};

enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };

struct PendingEvent {
    EventKind kind;
    WeakRef<Collider> a, b;
    WeakRef<GameObject> aBodyObject, bBodyObject;  // set when the body sits on another object
    Collision forA, forB;
};

} // namespace

struct PhysicsWorld::Impl {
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
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::vector<std::unique_ptr<JointSlot>> joints;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // freed once compounds are rebuilt
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds;
    uint64_t nextId = 1;
    bool resolveAll = false;
    // Colliders, bodies or joints added or removed; with the transforms' global version it
    // lets a query skip the sync when nothing changed since the last one.
    uint64_t structureEpoch = 0;
    uint64_t syncedStructure = ~0ull;
    uint64_t syncedTransforms = ~0ull;
    uint32_t ignore[32] = {};

    std::vector<PairKey> pairs;  // sorted
    std::vector<PendingEvent> pendingExits;
    float lastDt = 0.02f;

    Impl() {
        world.setForceUpdateAllAabbs(false);
        filter.impl = this;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0, -9.81f, 0));
    }

    ~Impl() {
        for (auto& j : joints)
            if (j->constraint) world.removeConstraint(j->constraint.get());
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->rb.get());
        for (auto& c : colliders)
            if (c->object) world.removeCollisionObject(c->object.get());
    }

    bool LayersCollide(int a, int b) const {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
        return (ignore[a] & (1u << b)) == 0;
    }

    Side SideOf(const btCollisionObject* o) const {
        Side s;
        if (o->getUserIndex() == kColliderObject) {
            s.slot = static_cast<ColliderSlot*>(o->getUserPointer());
            s.body = s.slot->body;
            s.layer = s.slot->layer;
            s.trigger = s.slot->trigger;
            s.solid = !s.trigger;
        } else if (o->getUserIndex() == kBodyObject) {
            s.body = static_cast<BodySlot*>(o->getUserPointer());
            s.layer = s.body->layer;
            s.dynamic = !s.body->kinematic;
            s.solid = s.body->hasSolid;
        }
        return s;
    }

    // The collider behind a collision object, given the compound child index where known.
    ColliderSlot* ColliderOf(const btCollisionObject* o, int childIndex) const {
        if (o->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(o->getUserPointer());
        if (o->getUserIndex() == kBodyObject) {
            auto* b = static_cast<BodySlot*>(o->getUserPointer());
            if (b->children.empty()) return nullptr;
            if (childIndex >= 0 && childIndex < int(b->children.size())) return b->children[size_t(childIndex)];
            return b->children.front();
        }
        return nullptr;
    }

    // ---- building ----

    static Vec3 AbsScale(const Transform& t) {
        Vec3 s = t.lossyScale();
        return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    }

    // World pose of a collider's shape (centre offset applied, scale left to the shape).
    static btTransform ColliderPose(const ColliderSlot& s) {
        const Transform& t = s.collider->transform();
        return ToBt(t.TransformPoint(s.shape.center), t.rotation());
    }

    static btTransform BodyPose(const BodySlot& b) {
        const Transform& t = b.body->transform();
        return ToBt(t.position(), t.rotation());
    }

    // Makes the library shape for a collider; null when it has nothing to collide with.
    std::unique_ptr<btCollisionShape> MakeShape(ColliderSlot& s) {
        Collider& c = *s.collider;
        ColliderShape sh = s.shape;
        Vec3 sc = s.scale;
        s.mesh.reset();
        switch (sh.kind) {
        case ColliderShape::Kind::None: return nullptr;
        case ColliderShape::Kind::Box: {
            Vec3 size = sh.dims;
            if (!Finite(size)) {
                Log::Warning("BoxCollider on " + Describe(c) + " has a non-finite size; using 1");
                size = Vec3(1);
            }
            if (size.x < 0 || size.y < 0 || size.z < 0) {
                Log::Warning("BoxCollider on " + Describe(c) + " has a negative size; using its magnitude");
                size = glm::abs(size);
            }
            Vec3 half = size * sc * 0.5f;
            float smallest = std::min({half.x, half.y, half.z});
            if (smallest <= 1e-6f) return nullptr;  // a flat or zero box is deliberately untouchable
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(std::min(0.04f, smallest * 0.2f));
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            float r = sh.dims.x;
            if (!std::isfinite(r) || r <= 0) {
                Log::Warning("SphereCollider on " + Describe(c) + " has radius " + std::to_string(r) +
                             "; it collides with nothing until the radius is positive");
                return nullptr;
            }
            float k = std::max({sc.x, sc.y, sc.z});
            if (r * k <= 1e-6f) return nullptr;
            return std::make_unique<btSphereShape>(r * k);
        }
        case ColliderShape::Kind::Capsule: {
            float r = sh.dims.x, h = sh.dims.y;
            int dir = int(sh.dims.z);
            if (!std::isfinite(r) || r <= 0 || !std::isfinite(h)) {
                Log::Warning("CapsuleCollider on " + Describe(c) + " has radius " + std::to_string(r) + ", height " +
                             std::to_string(h) + "; it collides with nothing until they are valid");
                return nullptr;
            }
            if (dir < 0 || dir > 2) {
                Log::Warning("CapsuleCollider on " + Describe(c) + " has direction " + std::to_string(dir) +
                             "; using Y");
                dir = 1;
            }
            float axisScale = sc[dir];
            float radScale = std::max(sc[(dir + 1) % 3], sc[(dir + 2) % 3]);
            float rr = r * radScale;
            float cyl = std::max(0.0f, h * axisScale - 2 * rr);
            if (rr <= 1e-6f) return nullptr;
            if (dir == 0) return std::make_unique<btCapsuleShapeX>(rr, cyl);
            if (dir == 2) return std::make_unique<btCapsuleShapeZ>(rr, cyl);
            return std::make_unique<btCapsuleShape>(rr, cyl);
        }
        case ColliderShape::Kind::Mesh: {
            auto& m = static_cast<MeshCollider&>(c);
            const auto& v = m.vertices();
            const auto& idx = m.indices();
            s.meshVertices.clear();
            s.meshIndices.clear();
            for (const Vec3& p : v) {
                Vec3 q = Finite(p) ? p * sc : Vec3(0);
                s.meshVertices.insert(s.meshVertices.end(), {q.x, q.y, q.z});
            }
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
                s.meshIndices.insert(s.meshIndices.end(), {int(idx[i]), int(idx[i + 1]), int(idx[i + 2])});
            }
            if (s.meshIndices.empty()) return nullptr;
            auto arr = std::make_unique<btTriangleIndexVertexArray>(int(s.meshIndices.size() / 3), s.meshIndices.data(),
                                                                    int(3 * sizeof(int)), int(v.size()),
                                                                    s.meshVertices.data(), int(3 * sizeof(btScalar)));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(arr.get(), true);
            s.mesh = std::move(arr);
            return shape;
        }
        case ColliderShape::Kind::Terrain: {
            auto& t = static_cast<TerrainCollider&>(c);
            if (t.width() < 2 || t.depth() < 2) return nullptr;
            s.heights = t.heights();
            auto [lo, hi] = std::minmax_element(s.heights.begin(), s.heights.end());
            float minH = *lo, maxH = *hi;
            if (maxH - minH < 1e-4f) maxH = minH + 1e-4f;
            auto hf = std::make_unique<btHeightfieldTerrainShape>(t.width(), t.depth(), s.heights.data(), 1.0f, minH,
                                                                  maxH, 1, PHY_FLOAT, false);
            hf->setLocalScaling(btVector3(t.spacing() * sc.x, sc.y, t.spacing() * sc.z));
            return hf;
        }
        }
        return nullptr;
    }

    void RemoveStandalone(ColliderSlot& s) {
        if (s.object) {
            world.removeCollisionObject(s.object.get());
            s.object.reset();
        }
    }

    void LeaveCompound(ColliderSlot& s) {
        if (!s.inCompound) return;
        if (s.body) {
            std::erase(s.body->children, &s);
            s.body->shapeDirty = true;
        }
        s.inCompound = false;
        s.childIndex = -1;
    }

    void RetireShape(ColliderSlot& s) {
        if (s.btShape) retired.push_back(std::move(s.btShape));
        if (s.mesh) {
            // The mesh shape points into these; keep them with it until it goes.
            struct Holder : btEmptyShape {
                std::unique_ptr<btStridingMeshInterface> mesh;
                std::vector<btScalar> v;
                std::vector<int> i;
            };
            auto h = std::make_unique<Holder>();
            h->mesh = std::move(s.mesh);
            h->v = std::move(s.meshVertices);
            h->i = std::move(s.meshIndices);
            retired.push_back(std::move(h));
        }
    }

    void Resolve(ColliderSlot& s) {
        s.needsResolve = false;
        s.parent = s.collider->transform().parent();
        BodySlot* found = nullptr;
        for (Transform* t = &s.collider->transform(); t; t = t->parent()) {
            if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->slot_) {
                found = rb->slot_;
                break;
            }
        }
        if (found != s.body) {
            LeaveCompound(s);
            s.body = found;
            s.needsRebuild = true;
        }
    }

    void Rebuild(ColliderSlot& s) {
        Collider& c = *s.collider;
        RemoveStandalone(s);
        LeaveCompound(s);
        RetireShape(s);
        s.needsRebuild = false;
        s.shape = c.Shape();
        s.trigger = c.isTrigger;
        s.layer = c.gameObject().layer();
        s.scale = AbsScale(c.transform());
        s.version = c.transform().version();
        s.btShape = MakeShape(s);
        if (!s.btShape) return;
        s.btShape->setUserPointer(&s);
        bool primitive = s.shape.kind == ColliderShape::Kind::Box || s.shape.kind == ColliderShape::Kind::Sphere ||
                         s.shape.kind == ColliderShape::Kind::Capsule;
        if (s.body && !s.trigger && primitive) {
            s.inCompound = true;
            s.body->children.push_back(&s);
            s.body->shapeDirty = true;
            return;
        }
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.btShape.get());
        s.object->setUserIndex(kColliderObject);
        s.object->setUserPointer(&s);
        int flags = s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        s.object->setCollisionFlags(flags);
        // Statics sleep: the world then skips their boxes each step, and Sync refreshes the
        // box of one that moved.
        s.object->setActivationState(s.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        s.object->setWorldTransform(ColliderPose(s));
        world.addCollisionObject(s.object.get(), 1, -1);
    }

    void Readd(ColliderSlot& s) {
        if (!s.object) return;
        world.removeCollisionObject(s.object.get());
        world.addCollisionObject(s.object.get(), 1, -1);
    }

    void ApplyBodyConfig(BodySlot& b) {
        Rigidbody& r = *b.body;
        if (!b.rb) return;
        float mass = r.mass;
        if (!std::isfinite(mass) || mass <= 0) {
            if (mass != b.mass) Log::Warning("Rigidbody on '" + r.gameObject().name() + "' has mass " +
                                             std::to_string(mass) + "; using 1");
            b.mass = mass;
            mass = 1;
        } else {
            b.mass = mass;
        }
        bool changedKind = b.kinematic != r.isKinematic;
        b.kinematic = r.isKinematic;
        b.gravity = r.useGravity;
        b.drag = r.drag;
        b.angularDrag = r.angularDrag;
        b.constraints = r.constraints;

        btRigidBody& rb = *b.rb;
        btVector3 inertia(0, 0, 0);
        if (!b.kinematic) {
            if (b.hasSolid) rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
            else inertia = btVector3(mass, mass, mass) * 0.4f;
            rb.setMassProps(mass, inertia);
        } else {
            rb.setMassProps(0, inertia);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
        }
        // setMassProps(0) marks the body static; a kinematic body must stay kinematic only, or
        // the world stops deriving its velocity and it no longer pushes anything.
        int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);
        rb.updateInertiaTensor();
        auto damp = [](float d) { return (!std::isfinite(d) || d <= 0) ? 0.0f : 1.0f - std::exp(-d); };
        rb.setDamping(damp(b.drag), damp(b.angularDrag));
        auto c = b.constraints;
        rb.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                     HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                     HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
        rb.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                      HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                      HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
        int rbFlags = rb.getFlags();
        if (b.gravity) rbFlags &= ~BT_DISABLE_WORLD_GRAVITY;
        else rbFlags |= BT_DISABLE_WORLD_GRAVITY;
        rb.setFlags(rbFlags);
        rb.setGravity(b.gravity ? world.getGravity() : btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
        if (changedKind && b.inWorld) {
            // The broadphase pairs were filtered for the old kind.
            world.removeRigidBody(&rb);
            world.addRigidBody(&rb, 1, -1);
            rb.setGravity(b.gravity ? world.getGravity() : btVector3(0, 0, 0));
        }
        // Colliders carried by the body change with it (static vs kinematic flags).
        if (changedKind)
            for (auto& s : colliders)
                if (s->body == &b && s->object) Readd(*s);
    }

    bool ConfigChanged(const BodySlot& b) const {
        const Rigidbody& r = *b.body;
        return r.mass != b.mass || r.isKinematic != b.kinematic || r.useGravity != b.gravity || r.drag != b.drag ||
               r.angularDrag != b.angularDrag || r.constraints != b.constraints;
    }

    void RebuildCompound(BodySlot& b) {
        b.shapeDirty = false;
        b.childPosesDirty = false;
        if (b.inWorld) {
            world.removeRigidBody(b.rb.get());
            b.inWorld = false;
        }
        if (b.compound) retiredCompounds.push_back(std::move(b.compound));
        std::sort(b.children.begin(), b.children.end(),
                  [](ColliderSlot* x, ColliderSlot* y) { return x->id < y->id; });
        b.childLayers = 0;
        btTransform bodyInv = BodyPose(b).inverse();
        if (!b.children.empty()) {
            b.compound = std::make_unique<btCompoundShape>(false, int(b.children.size()));
            for (size_t i = 0; i < b.children.size(); ++i) {
                ColliderSlot* ch = b.children[i];
                ch->childIndex = int(i);
                b.compound->addChildShape(bodyInv * ColliderPose(*ch), ch->btShape.get());
                b.childLayers |= 1u << (ch->layer & 31);
            }
        }
        b.hasSolid = b.compound != nullptr;
        btCollisionShape* shape = b.hasSolid ? static_cast<btCollisionShape*>(b.compound.get()) : &b.empty;
        if (!b.rb) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
            b.rb = std::make_unique<btRigidBody>(info);
            b.rb->setUserIndex(kBodyObject);
            b.rb->setUserPointer(&b);
            b.rb->setWorldTransform(BodyPose(b));
            b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
            b.version = b.body->transform().version();
        } else {
            b.rb->setCollisionShape(shape);
        }
        b.layer = b.body->gameObject().layer();
        b.kinematic = !b.body->isKinematic;  // forces the flags to be applied fresh
        ApplyBodyConfig(b);
        world.addRigidBody(b.rb.get(), 1, -1);
        b.rb->setGravity(b.gravity ? world.getGravity() : btVector3(0, 0, 0));
        b.inWorld = true;
        for (auto& j : joints)
            if (j->a == &b || j->b == &b) j->dirty = true;
    }

    void UpdateChildPoses(BodySlot& b) {
        b.childPosesDirty = false;
        if (!b.compound) return;
        btTransform bodyInv = BodyPose(b).inverse();
        for (size_t i = 0; i < b.children.size(); ++i)
            b.compound->updateChildTransform(int(i), bodyInv * ColliderPose(*b.children[i]), false);
        b.compound->recalculateLocalAabb();
        if (b.inWorld) world.updateSingleAabb(b.rb.get());
    }

    // ---- joints ----

    static uint64_t SettingsKeyOf(const Joint& j);

    void RemoveConstraint(JointSlot& j) {
        if (j.constraint) {
            world.removeConstraint(j.constraint.get());
            j.constraint.reset();
        }
        j.a = j.b = nullptr;
    }

    void BuildJoint(JointSlot& js) {
        Joint& j = *js.joint;
        RemoveConstraint(js);
        js.dirty = false;
        js.key = SettingsKeyOf(j);
        js.anchor = j.anchor;
        js.autoConfigure = j.autoConfigureConnectedAnchor;
        auto* own = j.gameObject().GetComponent<Rigidbody>();
        if (!own || !own->slot_ || !own->slot_->rb) {
            if (!js.warned)
                Log::Warning("Joint on '" + j.gameObject().name() + "' has no Rigidbody on its object; it does nothing");
            js.warned = true;
            return;
        }
        Rigidbody* other = j.connectedBody.Get();
        BodySlot* bs = other && other->slot_ && other->slot_->rb ? other->slot_ : nullptr;
        if (bs == own->slot_) bs = nullptr;
        js.a = own->slot_;
        js.b = bs;
        const Transform& ta = own->transform();
        Vec3 worldAnchor = ta.TransformPoint(j.anchor);
        if (j.autoConfigureConnectedAnchor)
            j.connectedAnchor = bs ? bs->body->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
        js.connectedAnchor = j.connectedAnchor;
        Vec3 worldConnected = bs ? bs->body->transform().TransformPoint(j.connectedAnchor) : j.connectedAnchor;

        btRigidBody& ra = *js.a->rb;
        btRigidBody& rbB = bs ? *bs->rb : btTypedConstraint::getFixedBody();
        btTransform poseA = BodyPose(*js.a);
        btTransform poseB = bs ? BodyPose(*bs) : btTransform::getIdentity();
        btTransform frameA(btQuaternion::getIdentity(), poseA.inverse() * ToBt(worldAnchor));
        btTransform frameB(poseB.getRotation().inverse() * poseA.getRotation(), poseB.inverse() * ToBt(worldConnected));

        if (auto* h = dynamic_cast<HingeJoint*>(&j)) {
            Vec3 axis = glm::length(h->axis) > 1e-6f ? glm::normalize(h->axis) : Vec3(1, 0, 0);
            btVector3 axisA = ToBt(axis);
            btVector3 axisB = quatRotate(poseB.getRotation().inverse() * poseA.getRotation(), axisA);
            auto hinge = std::make_unique<btHingeConstraint>(ra, rbB, frameA.getOrigin(), frameB.getOrigin(), axisA,
                                                             axisB, false);
            if (h->useLimits)
                hinge->setLimit(h->limits.min * math::kDeg2Rad, h->limits.max * math::kDeg2Rad);
            if (h->useMotor)
                hinge->enableAngularMotor(true, h->motor.targetVelocity * math::kDeg2Rad,
                                          std::max(0.0f, h->motor.force) * lastDt);
            js.constraint = std::move(hinge);
        } else if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) {
            auto g = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rbB, frameA, frameB);
            auto range = [](ConfigurableJointMotion m, float limit) -> std::pair<float, float> {
                switch (m) {
                case ConfigurableJointMotion::Locked: return {0, 0};
                case ConfigurableJointMotion::Limited: return {-std::fabs(limit), std::fabs(limit)};
                case ConfigurableJointMotion::Free: return {1, -1};  // lower above upper: free
                }
                return {0, 0};
            };
            ConfigurableJointMotion lin[3] = {cj->xMotion, cj->yMotion, cj->zMotion};
            ConfigurableJointMotion ang[3] = {cj->angularXMotion, cj->angularYMotion, cj->angularZMotion};
            btVector3 llo, lhi, alo, ahi;
            for (int i = 0; i < 3; ++i) {
                auto [a, b] = range(lin[i], cj->linearLimit);
                llo[i] = a;
                lhi[i] = b;
                auto [c, d] = range(ang[i], cj->angularLimit * math::kDeg2Rad);
                alo[i] = c;
                ahi[i] = d;
            }
            g->setLinearLowerLimit(llo);
            g->setLinearUpperLimit(lhi);
            g->setAngularLowerLimit(alo);
            g->setAngularUpperLimit(ahi);
            js.constraint = std::move(g);
        } else {
            js.constraint = std::make_unique<btFixedConstraint>(ra, rbB, frameA, frameB);
        }
        world.addConstraint(js.constraint.get(), true);
    }

    // ---- sync ----

    void Sync(bool full) {
        if (!full && !resolveAll && structureEpoch == syncedStructure &&
            Transform::GlobalVersion() == syncedTransforms)
            return;
        SyncNow(full);
        syncedStructure = structureEpoch;
        syncedTransforms = Transform::GlobalVersion();
    }

    void SyncNow(bool full) {
        if (resolveAll) {
            for (auto& s : colliders) s->needsResolve = true;
            resolveAll = false;
        }
        for (auto& b : bodies) {
            if (!b->rb) RebuildCompound(*b);
            else if (full && ConfigChanged(*b)) ApplyBodyConfig(*b);
            if (full && b->inWorld && b->body->gameObject().layer() != b->layer) {
                b->layer = b->body->gameObject().layer();
                world.removeRigidBody(b->rb.get());
                world.addRigidBody(b->rb.get(), 1, -1);
                b->rb->setGravity(b->gravity ? world.getGravity() : btVector3(0, 0, 0));
            }
        }
        for (auto& sp : colliders) {
            ColliderSlot& s = *sp;
            Collider& c = *s.collider;
            Transform& t = c.transform();
            if (s.needsResolve || t.parent() != s.parent) Resolve(s);
            if (!s.needsRebuild && full) {
                if (c.isTrigger != s.trigger || !(c.Shape() == s.shape)) s.needsRebuild = true;
                else if (c.gameObject().layer() != s.layer) {
                    s.layer = c.gameObject().layer();
                    if (s.object) Readd(s);
                    else if (s.body) s.body->shapeDirty = true;
                }
            }
            if (s.needsRebuild) {
                Rebuild(s);
                continue;
            }
            if (t.version() == s.version) continue;
            s.version = t.version();
            if (AbsScale(t) != s.scale) {
                Rebuild(s);
                continue;
            }
            if (s.object) {
                s.object->setWorldTransform(ColliderPose(s));
                world.updateSingleAabb(s.object.get());
            } else if (s.inCompound && s.body) {
                s.body->childPosesDirty = true;
            }
        }
        for (auto& bp : bodies) {
            BodySlot& b = *bp;
            Transform& t = b.body->transform();
            bool moved = t.version() != b.version;
            if (moved) {
                b.version = t.version();
                btTransform pose = BodyPose(b);
                b.rb->setWorldTransform(pose);
                if (!b.kinematic) b.rb->setInterpolationWorldTransform(pose);
                if (b.inWorld) world.updateSingleAabb(b.rb.get());
            }
            if (b.shapeDirty) RebuildCompound(b);
            else if (b.childPosesDirty) UpdateChildPoses(b);
        }
        for (auto& jp : joints) {
            JointSlot& j = *jp;
            Joint& joint = *j.joint;
            if (!j.dirty && full) {
                Rigidbody* other = joint.connectedBody.Get();
                BodySlot* bs = other ? other->slot_ : nullptr;
                auto* own = joint.gameObject().GetComponent<Rigidbody>();
                if ((own ? own->slot_ : nullptr) != j.a || bs != j.b || SettingsKeyOf(joint) != j.key ||
                    joint.anchor != j.anchor || joint.autoConfigureConnectedAnchor != j.autoConfigure ||
                    (!joint.autoConfigureConnectedAnchor && joint.connectedAnchor != j.connectedAnchor))
                    j.dirty = true;
            }
            if (j.dirty) BuildJoint(j);
        }
        retired.clear();
        retiredCompounds.clear();
    }

    void ApplyMoves() {
        for (auto& bp : bodies) {
            BodySlot& b = *bp;
            if (!b.movePosition && !b.moveRotation) continue;
            btTransform pose = b.rb->getWorldTransform();
            if (b.movePosition) pose.setOrigin(ToBt(*b.movePosition));
            if (b.moveRotation) pose.setRotation(ToBt(*b.moveRotation));
            b.rb->setWorldTransform(pose);
            if (!b.kinematic) b.rb->setInterpolationWorldTransform(pose);
        }
    }

    void WriteBack() {
        for (auto& bp : bodies) {
            BodySlot& b = *bp;
            bool moved = b.movePosition || b.moveRotation;
            b.movePosition.reset();
            b.moveRotation.reset();
            if (!b.inWorld || (b.kinematic && !moved)) continue;
            const btTransform& pose = b.rb->getWorldTransform();
            Transform& t = b.body->transform();
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            b.version = t.version();
            // The compound children rode along; their relative poses did not change.
            for (ColliderSlot* ch : b.children) ch->version = ch->collider->transform().version();
        }
    }

    // ---- events ----

    std::vector<PairKey> GatherPairs(std::vector<std::pair<PairKey, btPersistentManifold*>>& withManifold) {
        std::vector<PairKey> current;
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int points = m->getNumContacts();
            const btManifoldPoint* touching = nullptr;
            for (int p = 0; p < points; ++p)
                if (m->getContactPoint(p).getDistance() < kTouchDistance) {
                    touching = &m->getContactPoint(p);
                    break;
                }
            if (!touching) continue;
            ColliderSlot* a = ColliderOf(m->getBody0(), touching->m_index0);
            ColliderSlot* b = ColliderOf(m->getBody1(), touching->m_index1);
            if (!a || !b || a == b) continue;
            if (!LayersCollide(a->collider->gameObject().layer(), b->collider->gameObject().layer())) continue;
            bool swap = b->id < a->id;
            PairKey key{swap ? b : a, swap ? a : b, a->trigger || b->trigger};
            current.push_back(key);
            if (!key.trigger) withManifold.push_back({key, m});
        }
        std::sort(current.begin(), current.end());
        current.erase(std::unique(current.begin(), current.end()), current.end());
        return current;
    }

    static WeakRef<GameObject> BodyObjectOf(const ColliderSlot& s) {
        if (!s.body) return {};
        GameObject* o = &s.body->body->gameObject();
        if (o == &s.collider->gameObject()) return {};
        return o;
    }

    PendingEvent MakeEvent(EventKind kind, const PairKey& k) {
        PendingEvent e{kind, k.a->collider, k.b->collider, BodyObjectOf(*k.a), BodyObjectOf(*k.b), {}, {}};
        return e;
    }

    void FillCollision(PendingEvent& e, const PairKey& k, btPersistentManifold* m) {
        auto velocityOf = [](ColliderSlot* s) {
            return s->body && s->body->rb ? FromBt(s->body->rb->getLinearVelocity()) : Vec3(0);
        };
        Vec3 va = velocityOf(k.a), vb = velocityOf(k.b);
        auto fill = [&](Collision& col, ColliderSlot* other, Vec3 rel) {
            col.collider = other->collider;
            col.rigidbody = other->body ? other->body->body : nullptr;
            col.gameObject = &other->collider->gameObject();
            col.relativeVelocity = rel;
        };
        fill(e.forA, k.b, vb - va);
        fill(e.forB, k.a, va - vb);
        bool aIsBody0 = ColliderOf(m->getBody0(), m->getNumContacts() ? m->getContactPoint(0).m_index0 : -1) == k.a;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            Vec3 n = FromBt(pt.m_normalWorldOnB);  // from body1 towards body0
            Vec3 pos = FromBt(pt.getPositionWorldOnB());
            ContactPoint forBody0{pos, n, pt.getDistance()};
            ContactPoint forBody1{pos, -n, pt.getDistance()};
            e.forA.contacts.push_back(aIsBody0 ? forBody0 : forBody1);
            e.forB.contacts.push_back(aIsBody0 ? forBody1 : forBody0);
        }
    }

    std::vector<PendingEvent> Diff(const std::vector<PairKey>& current,
                                   const std::vector<std::pair<PairKey, btPersistentManifold*>>& manifolds) {
        std::vector<PendingEvent> out = std::move(pendingExits);
        pendingExits.clear();
        std::vector<PairKey> ended, started;
        std::set_difference(pairs.begin(), pairs.end(), current.begin(), current.end(), std::back_inserter(ended));
        std::set_difference(current.begin(), current.end(), pairs.begin(), pairs.end(), std::back_inserter(started));
        for (auto& k : ended)
            if (k.trigger) out.push_back(MakeEvent(EventKind::TriggerExit, k));
        for (auto& k : started) {
            if (k.trigger) {
                out.push_back(MakeEvent(EventKind::TriggerEnter, k));
                continue;
            }
            PendingEvent e = MakeEvent(EventKind::CollisionEnter, k);
            for (auto& [mk, m] : manifolds)
                if (mk == k) {
                    FillCollision(e, k, m);
                    break;
                }
            out.push_back(std::move(e));
        }
        pairs = current;
        return out;
    }

    static void DeliverTo(GameObject* o, const PendingEvent& e, Collider& other, const Collision& col) {
        Engine& eng = o->engine();
        const auto& comps = o->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->isActiveAndEnabled() || c->IsDestroyed()) continue;
            switch (e.kind) {
            case EventKind::TriggerEnter:
                eng.Invoke(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
                break;
            case EventKind::TriggerExit:
                eng.Invoke(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
                break;
            case EventKind::CollisionEnter:
                eng.Invoke(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(col); });
                break;
            }
        }
    }

    static void Deliver(const std::vector<PendingEvent>& events) {
        for (const PendingEvent& e : events) {
            for (int side = 0; side < 2; ++side) {
                Collider* self = side == 0 ? e.a.Get() : e.b.Get();
                Collider* other = side == 0 ? e.b.Get() : e.a.Get();
                if (!self || !other || self->IsDestroyed() || other->IsDestroyed()) continue;
                const Collision& col = side == 0 ? e.forA : e.forB;
                DeliverTo(&self->gameObject(), e, *other, col);
                GameObject* bodyObj = side == 0 ? e.aBodyObject.Get() : e.bBodyObject.Get();
                if (bodyObj && !bodyObj->IsDestroyed()) DeliverTo(bodyObj, e, *other, col);
            }
        }
    }

    // Pairs of a collider that is leaving: exits (triggers only) go out after the next step.
    void DropPairs(ColliderSlot& s) {
        std::erase_if(pairs, [&](const PairKey& k) {
            if (k.a != &s && k.b != &s) return false;
            if (k.trigger) pendingExits.push_back(MakeEvent(EventKind::TriggerExit, k));
            return true;
        });
    }

    // ---- queries ----

    static bool HitsTriggers(QueryTriggerInteraction q, bool global) {
        return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
    }

    static bool Accept(const ColliderSlot* s, uint32_t mask, bool triggers) {
        if (!s) return false;
        const Collider& c = *s->collider;
        if (!triggers && c.isTrigger) return false;
        int layer = c.gameObject().layer();
        return (mask >> (layer & 31)) & 1u;
    }

    static bool ProxyMayMatch(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderObject)
            return Accept(static_cast<const ColliderSlot*>(o->getUserPointer()), mask, triggers);
        if (o->getUserIndex() == kBodyObject) {
            auto* b = static_cast<const BodySlot*>(o->getUserPointer());
            return b->hasSolid;
        }
        return false;
    }
};

uint64_t PhysicsWorld::Impl::SettingsKeyOf(const Joint& j) { return j.SettingsKey(); }

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (they should not) must not reach into it.
    for (auto& c : impl_->colliders) c->collider->slot_ = nullptr;
    for (auto& b : impl_->bodies) b->body->slot_ = nullptr;
    for (auto& j : impl_->joints) j->joint->slot_ = nullptr;
}

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& g) {
    if (!Finite(g)) {
        Log::Warning("Physics gravity must be finite; keeping the current value");
        return;
    }
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b->rb) b->rb->setGravity(b->gravity ? ToBt(g) : btVector3(0, 0, 0));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                     std::to_string(b));
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore) impl_->ignore[x] |= 1u << y;
        else impl_->ignore[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Existing broadphase pairs were filtered under the old matrix.
    for (auto& s : impl_->colliders) impl_->Readd(*s);
    for (auto& bd : impl_->bodies)
        if (bd->inWorld) {
            impl_->world.removeRigidBody(bd->rb.get());
            impl_->world.addRigidBody(bd->rb.get(), 1, -1);
            bd->rb->setGravity(bd->gravity ? impl_->world.getGravity() : btVector3(0, 0, 0));
        }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl_->LayersCollide(a, b); }

void PhysicsWorld::SyncTransforms() { impl_->Sync(false); }

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    if (!(dt > 0) || !std::isfinite(dt)) return;
    m.lastDt = dt;
    m.Sync(true);
    m.ApplyMoves();
    m.world.stepSimulation(dt, 0);
    std::vector<std::pair<PairKey, btPersistentManifold*>> manifolds;
    auto current = m.GatherPairs(manifolds);
    auto events = m.Diff(current, manifolds);
    m.WriteBack();
    Impl::Deliver(events);
}

int PhysicsWorld::ColliderCount() const { return int(impl_->colliders.size()); }
int PhysicsWorld::BodyCount() const { return int(impl_->bodies.size()); }
int PhysicsWorld::ActivePairCount() const { return int(impl_->pairs.size()); }

void PhysicsWorld::AddCollider(Collider* c) {
    ++impl_->structureEpoch;
    if (c->slot_) return;
    ColliderSlot& s = AppendSlot(impl_->colliders);
    s.collider = c;
    s.id = impl_->nextId++;
    c->slot_ = &s;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    ++impl_->structureEpoch;
    ColliderSlot* s = c->slot_;
    if (!s) return;
    Impl& m = *impl_;
    m.DropPairs(*s);
    m.RemoveStandalone(*s);
    m.LeaveCompound(*s);
    m.RetireShape(*s);
    // A compound that lost a child must not keep pointing at the retired shape.
    if (s->body && s->body->shapeDirty) m.RebuildCompound(*s->body);
    m.retired.clear();
    m.retiredCompounds.clear();
    c->slot_ = nullptr;
    EraseSlot(m.colliders, s->index);
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    ++impl_->structureEpoch;
    if (b->slot_) return;
    BodySlot& s = AppendSlot(impl_->bodies);
    s.body = b;
    s.id = impl_->nextId++;
    b->slot_ = &s;
    impl_->resolveAll = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    ++impl_->structureEpoch;
    BodySlot* s = b->slot_;
    if (!s) return;
    Impl& m = *impl_;
    for (auto& j : m.joints)
        if (j->a == s || j->b == s) {
            m.RemoveConstraint(*j);
            j->dirty = true;
        }
    for (auto& c : m.colliders)
        if (c->body == s) {
            c->inCompound = false;
            c->childIndex = -1;
            m.RemoveStandalone(*c);
            c->body = nullptr;
            c->needsRebuild = true;
            c->needsResolve = true;
        }
    if (s->inWorld) m.world.removeRigidBody(s->rb.get());
    s->rb.reset();
    s->compound.reset();
    m.resolveAll = true;
    b->slot_ = nullptr;
    EraseSlot(m.bodies, s->index);
}

void PhysicsWorld::AddJoint(Joint* j) {
    ++impl_->structureEpoch;
    if (j->slot_) return;
    JointSlot& s = AppendSlot(impl_->joints);
    s.joint = j;
    j->slot_ = &s;
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    ++impl_->structureEpoch;
    JointSlot* s = j->slot_;
    if (!s) return;
    impl_->RemoveConstraint(*s);
    j->slot_ = nullptr;
    EraseSlot(impl_->joints, s->index);
}

void PhysicsWorld::EnsureBody(Rigidbody* b) {
    if (!b->slot_) return;
    if (!b->slot_->rb) impl_->Sync(false);
    if (b->slot_ && b->slot_->rb && impl_->ConfigChanged(*b->slot_)) impl_->ApplyBodyConfig(*b->slot_);
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) {
    if (!c.slot_) return nullptr;
    if (c.slot_->needsResolve || c.transform().parent() != c.slot_->parent) impl_->Resolve(*c.slot_);
    return c.slot_->body ? c.slot_->body->body : nullptr;
}

Bounds PhysicsWorld::ColliderBounds(const Collider& c) {
    Bounds none{c.transform().position(), Vec3(0)};
    if (!c.slot_) return none;
    impl_->Sync(false);
    ColliderSlot& s = *c.slot_;
    if (!s.btShape) return none;
    btVector3 lo, hi;
    if (s.object) {
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
    } else {
        s.btShape->getAabb(Impl::ColliderPose(s), lo, hi);
    }
    Vec3 a = FromBt(lo), b = FromBt(hi);
    return Bounds::FromMinMax(a, b);
}

// ---- queries ----

namespace {

bool ValidRay(const Vec3& origin, const Vec3& direction, const char* what) {
    if (!Finite(origin) || !Finite(direction) || glm::dot(direction, direction) < 1e-12f) {
        Log::Warning(std::string(what) + ": origin and direction must be finite and the direction non-zero");
        return false;
    }
    return true;
}

float ClampDistance(float d) {
    if (std::isnan(d) || d < 0) return 0;
    return std::min(d, kMaxQueryDistance);
}

} // namespace

struct RayCollector : btCollisionWorld::RayResultCallback {
    uint32_t mask = 0;
    bool triggers = true;
    bool all = false;
    PhysicsWorld::Impl* impl = nullptr;
    btVector3 from, to;
    float length = 0;
    std::vector<RaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::Impl::ProxyMayMatch(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = impl->ColliderOf(r.m_collisionObject, child);
        if (!PhysicsWorld::Impl::Accept(s, mask, triggers)) return m_closestHitFraction;
        if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        h.point = FromBt(from.lerp(to, r.m_hitFraction));
        h.normal = glm::normalize(FromBt(n));
        h.distance = r.m_hitFraction * length;
        h.collider = s->collider;
        if (all) {
            auto it = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& x) { return x.collider == h.collider; });
            if (it == hits.end()) hits.push_back(h);
            else if (h.distance < it->distance) *it = h;
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, h);
        return r.m_hitFraction;
    }
};

namespace {
void CastRay(PhysicsWorld::Impl& impl, RayCollector& cb, const Vec3& origin, const Vec3& direction, float maxDistance,
             uint32_t layerMask, bool triggers) {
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
    if (hit) *hit = cb.hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!ValidRay(origin, direction, "Physics.RaycastAll")) return {};
    RayCollector cb;
    cb.all = true;
    CastRay(*impl_, cb, origin, direction, maxDistance, layerMask, Impl::HitsTriggers(triggers, queriesHitTriggers));
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    uint32_t mask = 0;
    bool triggers = true;
    PhysicsWorld::Impl* impl = nullptr;
    float length = 0;
    std::optional<RaycastHit> best;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::Impl::ProxyMayMatch(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = impl->ColliderOf(r.m_hitCollisionObject, child);
        if (!PhysicsWorld::Impl::Accept(s, mask, triggers)) return m_closestHitFraction;
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        RaycastHit h;
        h.point = FromBt(r.m_hitPointLocal);
        h.normal = glm::normalize(FromBt(n));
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
        if (firstOnly && !found.empty()) return false;
        return PhysicsWorld::Impl::ProxyMayMatch(proxy, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool probeIs0 = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* w = probeIs0 ? w1 : w0;
        int index = probeIs0 ? index1 : index0;
        auto* s = static_cast<ColliderSlot*>(w->getCollisionShape()->getUserPointer());
        if (!s) s = impl->ColliderOf(w->getCollisionObject(), index);
        if (!PhysicsWorld::Impl::Accept(s, mask, triggers)) return 0;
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
    btSphereShape sphere(std::max(radius, 1e-4f));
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
    std::sort(cb.found.begin(), cb.found.end(), [](ColliderSlot* a, ColliderSlot* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    for (auto* s : cb.found) out.push_back(s->collider);
    return out;
}

} // namespace engine
