// Joints: hinge, configurable and fixed constraints rebuilt when their settings change.
#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace engine {

using namespace physics_detail;

uint64_t PhysicsWorld::Impl::SettingsKeyOf(const Joint& j) { return j.SettingsKey(); }

// The world holds only a raw pointer to the constraint, so it must be taken out of the world
// before the slot frees it. Clearing both ends drops pointers that the next build may not set
// again.
void PhysicsWorld::Impl::RemoveConstraint(JointSlot& j) {
    if (j.constraint) {
        world.removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.a = j.b = nullptr;
}

// SyncNow calls this for a dirty joint. The settings used are copied into the slot, and later full
// syncs compare against those copies to decide whether to build again.
void PhysicsWorld::Impl::BuildJoint(JointSlot& js) {
    Joint& j = *js.joint;
    RemoveConstraint(js);
    js.dirty = false;
    js.key = SettingsKeyOf(j);
    js.anchor = j.anchor;
    js.autoConfigure = j.autoConfigureConnectedAnchor;
    auto* own = j.gameObject().GetComponent<Rigidbody>();
    if (!own || !own->slot_ || !own->slot_->rb) {
        // The flag lasts across rebuilds, so a joint that is tried again does not log again.
        if (!js.warned)
            Log::Warning("Joint on '" + j.gameObject().name() + "' has no Rigidbody on its object; it does nothing");
        js.warned = true;
        return;
    }
    Rigidbody* other = j.connectedBody.Get();
    BodySlot* bs = other && other->slot_ && other->slot_->rb ? other->slot_ : nullptr;
    // A joint connected to its own body is built as if it had no connected body, that is, against
    // the world.
    if (bs == own->slot_) bs = nullptr;
    js.a = own->slot_;
    js.b = bs;
    const Transform& ta = own->transform();
    Vec3 worldAnchor = ta.TransformPoint(j.anchor);
    // Puts both anchors on the same point at build time. The result is in the connected body's
    // space, or in world space without one: a world anchor at x = 3 and an unrotated, unscaled
    // body at x = 1 give x = 2.
    if (j.autoConfigureConnectedAnchor)
        j.connectedAnchor = bs ? bs->body->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
    js.connectedAnchor = j.connectedAnchor;
    Vec3 worldConnected = bs ? bs->body->transform().TransformPoint(j.connectedAnchor) : j.connectedAnchor;

    btRigidBody& ra = *js.a->rb;
    btRigidBody& rbB = bs ? *bs->rb : btTypedConstraint::getFixedBody();
    btTransform poseA = BodyPose(*js.a);
    btTransform poseB = bs ? BodyPose(*bs) : btTransform::getIdentity();
    // Anchors go through world space into each body's pose, because a btTransform carries no
    // scale.
    btTransform frameA(btQuaternion::getIdentity(), poseA.inverse() * ToBt(worldAnchor));
    // Gives both frames the same world rotation, so the pose at build time counts as zero. With A
    // turned 90 degrees and B 30 about one axis, frame B gets 60, and 30 + 60 = 90.
    btTransform frameB(poseB.getRotation().inverse() * poseA.getRotation(), poseB.inverse() * ToBt(worldConnected));

    if (auto* h = dynamic_cast<HingeJoint*>(&j)) {
        Vec3 axis = glm::length(h->axis) > 1e-6f ? glm::normalize(h->axis) : Vec3(1, 0, 0);
        btVector3 axisA = ToBt(axis);
        btVector3 axisB = quatRotate(poseB.getRotation().inverse() * poseA.getRotation(), axisA);
        auto hinge = std::make_unique<btHingeConstraint>(ra, rbB, frameA.getOrigin(), frameB.getOrigin(), axisA,
                                                         axisB, false);
        if (h->useLimits)
            hinge->setLimit(h->limits.min * math::kDeg2Rad, h->limits.max * math::kDeg2Rad);
        // Bullet takes the motor's strength as an impulse per step, hence force times step time:
        // 10 at 0.02 s gives 0.2. The product is fixed here until the next build.
        if (h->useMotor)
            hinge->enableAngularMotor(true, h->motor.targetVelocity * math::kDeg2Rad,
                                      std::max(0.0f, h->motor.force) * lastDt);
        js.constraint = std::move(hinge);
    } else if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) {
        auto g = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rbB, frameA, frameB);
        // Limits use the magnitude because a negative one would put lower above upper, which
        // Bullet reads as free: -30 becomes -30 to 30.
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
        // Any joint that is neither of the two types above ends up rigidly fixed.
        js.constraint = std::make_unique<btFixedConstraint>(ra, rbB, frameA, frameB);
    }
    // The true turns off collision between the two linked bodies. The slot keeps ownership of the
    // constraint.
    world.addConstraint(js.constraint.get(), true);
}

} // namespace engine
