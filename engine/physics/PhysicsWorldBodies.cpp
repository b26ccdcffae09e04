// Body settings (mass, kind, gravity, damping, constraints) and the compound shape a body
// builds from its solid colliders.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

using namespace physics_detail;

// Turns Rigidbody fields into Bullet state and assembles the body's collision shape.
// RebuildCompound does the full job: it takes the body out of the world, makes a new compound from
// the children, creates the rigid body if there is none, calls ApplyBodyConfig and adds it back.
// UpdateChildPoses is the cheaper route when children only moved. ApplyBodyConfig also leaves a
// copy of the fields in the slot, which ConfigChanged compares with the component to see whether
// it must run again.
void PhysicsWorld::Impl::ApplyBodyConfig(BodySlot& b) {
    Rigidbody& r = *b.body;
    if (!b.rb) return;
    float mass = r.mass;
    if (!std::isfinite(mass) || mass <= 0) {
        if (mass != b.mass) Log::Warning("Rigidbody on '" + r.gameObject().name() + "' has mass " +
                                         std::to_string(mass) + "; using 1");
        // The slot keeps the value as given, not the substitute. A mass of -2 simulates as 1 but
        // is stored as -2, so the next comparison finds no change and the warning is not repeated.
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
    // Bullet scales velocity by (1 - damping)^dt each step, so this mapping makes it decay as
    // exp(-drag * dt). Drag 1 becomes damping 0.632, and a 0.02 s step keeps about 98% of the
    // velocity.
    auto damp = [](float d) { return (!std::isfinite(d) || d <= 0) ? 0.0f : 1.0f - std::exp(-d); };
    rb.setDamping(damp(b.drag), damp(b.angularDrag));
    auto c = b.constraints;
    // A factor of 0 cancels the solver's and forces' effect along that world axis; 1 leaves it
    // alone.
    rb.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    rb.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    int rbFlags = rb.getFlags();
    // Without this flag, Bullet would hand world gravity back to the body whenever it is added or
    // the world's gravity is set.
    if (b.gravity) rbFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else rbFlags |= BT_DISABLE_WORLD_GRAVITY;
    rb.setFlags(rbFlags);
    rb.setGravity(b.gravity ? world.getGravity() : btVector3(0, 0, 0));
    // Bodies are never put to sleep, so no setting or force has to wake them.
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

bool PhysicsWorld::Impl::ConfigChanged(const BodySlot& b) const {
    const Rigidbody& r = *b.body;
    return r.mass != b.mass || r.isKinematic != b.kinematic || r.useGravity != b.gravity || r.drag != b.drag ||
           r.angularDrag != b.angularDrag || r.constraints != b.constraints;
}

void PhysicsWorld::Impl::RebuildCompound(BodySlot& b) {
    TouchBody(b);  // the layers it leaves; the ones it has now are touched at the end
    b.shapeDirty = false;
    b.childPosesDirty = false;
    if (b.inWorld) {
        world.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }
    // The rigid body still points at the old compound until setCollisionShape below, so it is
    // parked rather than freed.
    if (b.compound) retiredCompounds.push_back(std::move(b.compound));
    // Id order makes child indices, and so the simulation, independent of the order in which
    // children joined.
    std::sort(b.children.begin(), b.children.end(),
              [](ColliderSlot* x, ColliderSlot* y) { return x->id < y->id; });
    b.childLayers = 0;
    // Compound children are placed relative to the body. With an unrotated body at x = 10, a
    // collider at x = 12 becomes a child at x = 2.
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
        // Mass 1 is only a placeholder that makes the body dynamic; ApplyBodyConfig sets the real
        // one.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserIndex(kBodyObject);
        b.rb->setUserPointer(&b);
        b.rb->setWorldTransform(BodyPose(b));
        b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
        b.version = b.body->transform().version();
    } else {
        // The rigid body is kept across rebuilds, so its velocity survives a change of shape.
        b.rb->setCollisionShape(shape);
    }
    b.layer = b.body->gameObject().layer();
    b.kinematic = !b.body->isKinematic;  // forces the flags to be applied fresh
    // Runs after the shape is set, since inertia is computed from it, and while inWorld is still
    // false, so the body is not added twice.
    ApplyBodyConfig(b);
    world.addRigidBody(b.rb.get(), 1, -1);
    b.rb->setGravity(b.gravity ? world.getGravity() : btVector3(0, 0, 0));
    b.inWorld = true;
    TouchBody(b);
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) j->dirty = true;
}

void PhysicsWorld::Impl::UpdateChildPoses(BodySlot& b) {
    b.childPosesDirty = false;
    if (!b.compound) return;
    btTransform bodyInv = BodyPose(b).inverse();
    for (size_t i = 0; i < b.children.size(); ++i)
        b.compound->updateChildTransform(int(i), bodyInv * ColliderPose(*b.children[i]), false);
    b.compound->recalculateLocalAabb();
    // Refreshes the broadphase box now, so queries made before the next step find the body at its
    // new extent.
    if (b.inWorld) world.updateSingleAabb(b.rb.get());
    TouchBody(b);
}

} // namespace engine
