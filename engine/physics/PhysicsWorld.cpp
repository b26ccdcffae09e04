// The PhysicsWorld facade: the step's order, components joining and leaving, gravity and
// the layer matrix. The other parts live in PhysicsWorld<Part>.cpp beside it.
#include "engine/physics/PhysicsWorldImpl.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SlotList.h"

namespace engine {

using namespace physics_detail;

// Owns the Bullet world and keeps it in step with the components registered in it. Adding a
// component gives it a slot, which the component points back to; later syncs build the Bullet
// objects from the slots, and removing it takes those objects out before the slot goes. Each
// change also bumps a counter, from which QueryVersion tells callers whether old answers still
// hold. FixedStep runs sync, simulation, contact gathering, write-back and delivery in that order.
// Pair filtering goes through the filter installed here, so a change to the layer matrix must
// re-add objects to take effect.
PhysicsWorld::Impl::Impl() {
    world.setForceUpdateAllAabbs(false);
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::Impl::~Impl() {
    // Constraints refer to the rigid bodies at their ends, so they leave the world before the
    // bodies do.
    for (auto& j : joints)
        if (j->constraint) world.removeConstraint(j->constraint.get());
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->rb.get());
        b->body->transform().RemoveWatch(&b->watch);
    }
    for (auto& c : colliders) {
        if (c->object) world.removeCollisionObject(c->object.get());
        c->collider->transform().RemoveWatch(&c->watch);
    }
}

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
    // Every Bullet body stores its own gravity, so a new world value must be handed to each one;
    // bodies with gravity off get zero.
    for (auto& b : impl_->bodies)
        if (b->rb) b->rb->setGravity(b->gravity ? ToBt(g) : btVector3(0, 0, 0));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Layers index a 32-entry array and serve as shift counts, so anything outside 0..31 must stop
    // here.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                     std::to_string(b));
        return;
    }
    // LayersCollide reads only the first layer's row, so both rows are written. Ignoring 3 and 5
    // sets bit 5 in ignore[3] and bit 3 in ignore[5].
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
            // Adding a body can give it the world's gravity, so its own choice is set again
            // afterwards.
            bd->rb->setGravity(bd->gravity ? impl_->world.getGravity() : btVector3(0, 0, 0));
        }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl_->LayersCollide(a, b); }

void PhysicsWorld::SyncTransforms() { impl_->Sync(false); }

uint64_t PhysicsWorld::QueryVersion(uint32_t layerMask) {
    Impl& m = *impl_;
    // Pending moves bump the layer counters only when synced, so this must come before the sum.
    m.Sync(false);
    // A sum of counters that only grow: it changes whenever any of them does.
    uint64_t v = m.structureEpoch + m.settingsVersion + GameObject::LayerVersion();
    // Clearing the lowest set bit each round visits just the layers in the mask: 0b10010 adds
    // layer 1, then layer 4.
    for (uint32_t bits = layerMask; bits; bits &= bits - 1) v += m.layerVersions[std::countr_zero(bits)];
    return v;
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    m.lastDt = dt;
    m.Sync(true);
    m.ApplyMoves();
    // With zero substeps allowed, Bullet advances once by exactly dt instead of saving up time for
    // steps of its own.
    m.world.stepSimulation(dt, 0);
    m.GatherContacts();
    // Collision details are copied out of the manifolds here, before handlers run; a handler may
    // remove the very objects they describe.
    auto events = m.TakeStepEvents();
    m.WriteBack();
    ContactStage3D::Deliver(events);
}

int PhysicsWorld::ColliderCount() const { return int(impl_->colliders.size()); }
int PhysicsWorld::BodyCount() const { return int(impl_->bodies.size()); }
int PhysicsWorld::ActivePairCount() const { return impl_->contacts.tracker().ActivePairCount(); }

void PhysicsWorld::AddCollider(Collider* c) {
    ++impl_->structureEpoch;
    if (c->slot_) return;
    ColliderSlot& s = AppendSlot(impl_->colliders);
    s.collider = c;
    // Ids only grow, so they record registration order; RebuildCompound sorts children by them.
    s.id = impl_->nextId++;
    s.watch.queue = &impl_->movedColliders;
    s.watch.owner = &s;
    c->transform().AddWatch(&s.watch);
    impl_->contacts.Join(s);
    c->slot_ = &s;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    ++impl_->structureEpoch;
    ColliderSlot* s = c->slot_;
    if (!s) return;
    Impl& m = *impl_;
    m.contacts.Leave(*s);
    m.RemoveStandalone(*s);
    m.LeaveCompound(*s);
    m.RetireShape(*s);
    // A compound that lost a child must not keep pointing at the retired shape.
    if (s->body && s->body->shapeDirty) m.RebuildCompound(*s->body);
    // Retired shapes may be freed only now, once the rebuilt compound has stopped using them.
    m.retired.clear();
    m.retiredCompounds.clear();
    c->slot_ = nullptr;
    c->transform().RemoveWatch(&s->watch);
    // The queue holds raw slot pointers, so this one must be taken out before the slot is erased.
    if (s->settingsQueued) std::erase(m.changedSettings, s);
    EraseSlot(m.colliders, s->index);
}

void PhysicsWorld::ColliderDestroyed(const Collider& c) { impl_->contacts.DeliverHeldExits(c); }

void PhysicsWorld::ColliderSettingsChanged(const Collider& c) {
    ++impl_->settingsVersion;
    ColliderSlot* s = c.slot_;
    // The version above is bumped on each call, but the flag keeps a collider from being queued
    // twice.
    if (!s || s->settingsQueued) return;
    s->settingsQueued = true;
    impl_->changedSettings.push_back(s);
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    ++impl_->structureEpoch;
    if (b->slot_) return;
    BodySlot& s = AppendSlot(impl_->bodies);
    s.body = b;
    s.id = impl_->nextId++;
    s.watch.queue = &impl_->movedBodies;
    s.watch.owner = &s;
    b->transform().AddWatch(&s.watch);
    b->slot_ = &s;
    // Only a collider on its object or under it can now belong to it.
    const Transform* root = &b->transform();
    for (auto& c : impl_->colliders)
        for (const Transform* t = &c->collider->transform(); t; t = t->parent())
            if (t == root) {
                c->needsResolve = true;
                break;
            }
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    ++impl_->structureEpoch;
    BodySlot* s = b->slot_;
    if (!s) return;
    Impl& m = *impl_;
    // A constraint holds references to its bodies, so it goes before the rigid body is freed. The
    // joint itself stays registered, marked dirty.
    for (auto& j : m.joints)
        if (j->a == s || j->b == s) {
            m.RemoveConstraint(*j);
            j->dirty = true;
        }
    // Colliders outlive the body: each is cut loose and flagged to find its owner and build its
    // shape again.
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
    // The rigid body points at the compound shape, so it is freed first.
    s->rb.reset();
    s->compound.reset();
    b->slot_ = nullptr;
    b->transform().RemoveWatch(&s->watch);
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
    // Settings are plain fields on the component, so an edit made since the last sync is found by
    // comparison and applied now. The slot is tested again because a sync has run in between.
    if (b->slot_ && b->slot_->rb && impl_->ConfigChanged(*b->slot_)) impl_->ApplyBodyConfig(*b->slot_);
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) {
    if (!c.slot_) return nullptr;
    // Reparenting may change the owner, so a parent other than the recorded one triggers a new
    // search even without the flag.
    if (c.slot_->needsResolve || c.transform().parent() != c.slot_->parent) {
        impl_->Resolve(*c.slot_);
        // A new body means a new shape: the next step builds it.
        if (c.slot_->needsRebuild) ColliderSettingsChanged(c);
    }
    return c.slot_->body ? c.slot_->body->body : nullptr;
}

Bounds PhysicsWorld::ColliderBounds(const Collider& c) {
    // A collider with no slot or no shape yields a box of zero extent at its position.
    Bounds none{c.transform().position(), Vec3(0)};
    if (!c.slot_) return none;
    impl_->Sync(false);
    ColliderSlot& s = *c.slot_;
    if (!s.btShape) return none;
    btVector3 lo, hi;
    if (s.object) {
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
    } else {
        // A collider carried in a compound has no collision object of its own, so its shape is
        // measured at the pose its transform gives.
        s.btShape->getAabb(Impl::ColliderPose(s), lo, hi);
    }
    Vec3 a = FromBt(lo), b = FromBt(hi);
    return Bounds::FromMinMax(a, b);
}

} // namespace engine
