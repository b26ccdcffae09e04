/*
 * Passes a component's motion calls to the Bullet body held in its slot. Enabling registers the
 * component with the physics world, creating that world if needed, and disabling removes it. Each
 * accessor fetches the body through Live, which has a pending one built first. Without a body,
 * reads fall back to zero or the transform, and writes do nothing. Velocities and forces go
 * straight to the Bullet body, while move requests wait in the slot until ApplyMoves uses them.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletSlots.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_detail;

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

PhysicsWorld* Rigidbody::World() const { return gameObject().engine().GetSystem<PhysicsWorld>(); }

void Rigidbody::OnEnable() { gameObject().engine().GetOrAddSystem<PhysicsWorld>().AddBody(this); }

void Rigidbody::OnDisable() {
    // Unlike OnEnable, this does not create a world: if none exists there is nothing to leave.
    if (auto* w = World()) w->RemoveBody(this);
}

// The live body, built now if it is new; null while the component is disabled.
static btRigidBody* Live(const Rigidbody& r, BodySlot* slot, PhysicsWorld* w) {
    if (!slot || !w) return nullptr;
    // Must run before rb is read, since a new slot may not have one yet. The cast lets const
    // getters trigger that build.
    w->EnsureBody(const_cast<Rigidbody*>(&r));
    return slot->rb.get();
}

Vec3 Rigidbody::velocity() const {
    auto* rb = Live(*this, slot_, World());
    return rb ? FromBt(rb->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (!Finite(v)) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': ignoring a non-finite velocity");
        return;
    }
    auto* rb = Live(*this, slot_, World());
    if (!rb || isKinematic) return;
    // The factor cancels locked axes: (1, 0, 1) turns (3, 4, 5) into (3, 0, 5).
    rb->setLinearVelocity(ToBt(v) * rb->getLinearFactor());
}

Vec3 Rigidbody::angularVelocity() const {
    auto* rb = Live(*this, slot_, World());
    return rb ? FromBt(rb->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (!Finite(w)) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': ignoring a non-finite angular velocity");
        return;
    }
    auto* rb = Live(*this, slot_, World());
    if (!rb || isKinematic) return;
    rb->setAngularVelocity(ToBt(w) * rb->getAngularFactor());
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': ignoring a non-finite force");
        return;
    }
    auto* rb = Live(*this, slot_, World());
    if (!rb || isKinematic) return;
    btVector3 f = ToBt(force);
    // Bullet stores the inverse mass, where 0 means immovable; the mass is then taken as 0, so
    // Acceleration adds nothing.
    float m = rb->getInvMass() > 0 ? 1.0f / rb->getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(f); break;
    // Force is mass times acceleration: mass 2 and acceleration 3 apply 6. Forces add up until the
    // step, while the impulse modes change the velocity at once.
    case ForceMode::Acceleration: rb->applyCentralForce(f * m); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor()); break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!Finite(torque)) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': ignoring a non-finite torque");
        return;
    }
    auto* rb = Live(*this, slot_, World());
    if (!rb || isKinematic) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
        rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
        break;
    case ForceMode::Acceleration: {
        // Torque that gives this angular acceleration: I·α, with I from the inverse tensor.
        btMatrix3x3 inv = rb->getInvInertiaTensorWorld();
        // A tensor with a determinant near zero has no usable inverse, so no torque is added.
        if (std::fabs(inv.determinant()) > 1e-12f) rb->applyTorque(inv.inverse() * t);
        break;
    }
    }
}

void Rigidbody::MovePosition(const Vec3& p) {
    if (!Finite(p)) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': ignoring a non-finite MovePosition");
        return;
    }
    // Only stored here: a second call before the step replaces the first, and WriteBack clears the
    // request afterwards.
    if (Live(*this, slot_, World())) slot_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w) ||
        glm::dot(q, q) < 1e-12f) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': ignoring an invalid MoveRotation");
        return;
    }
    // Any length above the threshold is accepted and scaled to 1: w = 2 with the rest zero becomes
    // w = 1.
    if (Live(*this, slot_, World())) slot_->moveRotation = glm::normalize(q);
}

Vec3 Rigidbody::position() const {
    auto* rb = Live(*this, slot_, World());
    // Reads the simulated pose, which can differ from the transform until the next sync or
    // write-back.
    return rb ? FromBt(rb->getWorldTransform().getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
    auto* rb = Live(*this, slot_, World());
    return rb ? FromBt(rb->getWorldTransform().getRotation()) : transform().rotation();
}

} // namespace engine
