// Transforms to the simulation before a step or query, and dynamic bodies' poses back after.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

void PhysicsWorld::Impl::Resolve(ColliderSlot& s) {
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

void PhysicsWorld::Impl::Sync(bool full) {
    if (!full && structureEpoch == syncedStructure &&
        Transform::GlobalVersion() == syncedTransforms)
        return;
    SyncNow(full);
    syncedStructure = structureEpoch;
    syncedTransforms = Transform::GlobalVersion();
}

namespace {
// A rotating object's scale, read back from its matrix, wobbles in the last bits; only a real
// change of size is worth a new shape (a rebuild also drops the collider's contacts).
bool SameScale(const Vec3& a, const Vec3& b) {
    constexpr float kRelative = 1e-4f;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i] - b[i]) > kRelative * std::max(std::fabs(a[i]), std::fabs(b[i]))) return false;
    return true;
}
} // namespace

void PhysicsWorld::Impl::SyncCollider(ColliderSlot& s, bool full) {
    Collider& c = *s.collider;
    Transform& t = c.transform();
    if (s.needsResolve || t.parent() != s.parent) Resolve(s);
    if (!s.needsRebuild && full) {
        if (c.isTrigger() != s.trigger || !(c.Shape() == s.shape)) s.needsRebuild = true;
        else if (c.gameObject().layer() != s.layer) {
            s.layer = c.gameObject().layer();
            if (s.object) Readd(s);
            else if (s.body) s.body->shapeDirty = true;
        }
    }
    if (s.needsRebuild) {
        Rebuild(s);
        return;
    }
    if (t.version() == s.version) return;
    s.version = t.version();
    if (!SameScale(AbsScale(t), s.scale)) {
        Rebuild(s);
        return;
    }
    if (s.object) {
        s.object->setWorldTransform(ColliderPose(s));
        world.updateSingleAabb(s.object.get());
        TouchLayer(s.layer);
    } else if (s.inCompound && s.body) {
        s.body->childPosesDirty = true;
    }
}

void PhysicsWorld::Impl::SyncBody(BodySlot& b) {
    Transform& t = b.body->transform();
    if (t.version() != b.version) {
        b.version = t.version();
        btTransform pose = BodyPose(b);
        b.rb->setWorldTransform(pose);
        if (!b.kinematic) b.rb->setInterpolationWorldTransform(pose);
        if (b.inWorld) world.updateSingleAabb(b.rb.get());
        TouchBody(b);
    }
    if (b.shapeDirty) RebuildCompound(b);
    else if (b.childPosesDirty) UpdateChildPoses(b);
}

void PhysicsWorld::Impl::SyncNow(bool full) {
    // After colliders, bodies or joints came or went, or (before a step) a layer changed,
    // every collider is looked at. Otherwise only the moved ones and, before a step, the ones
    // whose settings changed: a step or a query costs what changed since the last one. A
    // step also looks at every body (there are few).
    const bool layersChanged = full && GameObject::LayerVersion() != syncedLayers;
    if (full) syncedLayers = GameObject::LayerVersion();
    bool everyCollider = structureEpoch != syncedStructure || layersChanged;
    auto byIndex = [](auto* a, auto* b) { return a->index < b->index; };
    std::vector<BodySlot*> touched;
    if (everyCollider || full) {
        for (auto& b : bodies) {
            if (!b->rb) RebuildCompound(*b);
            else if (full && ConfigChanged(*b)) ApplyBodyConfig(*b);
            if (full && b->inWorld && b->body->gameObject().layer() != b->layer) {
                TouchBody(*b);
                b->layer = b->body->gameObject().layer();
                TouchBody(*b);
                world.removeRigidBody(b->rb.get());
                world.addRigidBody(b->rb.get(), 1, -1);
                b->rb->setGravity(b->gravity ? world.getGravity() : btVector3(0, 0, 0));
            }
        }
    }
    if (everyCollider) {
        for (auto& sp : colliders) SyncCollider(*sp, full);
    } else {
        // In list order, as the full walk goes: rebuilds land in Bullet in the same order.
        std::vector<ColliderSlot*> moved;
        moved.reserve(movedColliders.size() + (full ? changedSettings.size() : 0));
        for (auto* w : movedColliders) moved.push_back(static_cast<ColliderSlot*>(w->owner));
        if (full) moved.insert(moved.end(), changedSettings.begin(), changedSettings.end());
        std::sort(moved.begin(), moved.end(), byIndex);
        moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
        for (auto* s : moved) {
            // The body it leaves and the body it joins may both need their compound redone.
            if (s->body) touched.push_back(s->body);
            SyncCollider(*s, full);
            if (s->body) touched.push_back(s->body);
        }
    }
    for (auto* w : movedColliders) w->queued = false;
    movedColliders.clear();
    if (full) {
        for (auto* s : changedSettings) s->settingsQueued = false;
        changedSettings.clear();
    }
    if (everyCollider || full) {
        for (auto& bp : bodies) SyncBody(*bp);
    } else {
        for (auto* w : movedBodies) touched.push_back(static_cast<BodySlot*>(w->owner));
        std::sort(touched.begin(), touched.end(), byIndex);
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        for (auto* b : touched) SyncBody(*b);
    }
    for (auto* w : movedBodies) w->queued = false;
    movedBodies.clear();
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

void PhysicsWorld::Impl::ApplyMoves() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        if (!b.movePosition && !b.moveRotation) continue;
        btTransform pose = b.rb->getWorldTransform();
        if (b.movePosition) pose.setOrigin(ToBt(*b.movePosition));
        if (b.moveRotation) pose.setRotation(ToBt(*b.moveRotation));
        b.rb->setWorldTransform(pose);
        if (!b.kinematic) b.rb->setInterpolationWorldTransform(pose);
        TouchBody(b);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        bool moved = b.movePosition || b.moveRotation;
        b.movePosition.reset();
        b.moveRotation.reset();
        if (!b.inWorld || (b.kinematic && !moved)) continue;
        TouchBody(b);
        const btTransform& pose = b.rb->getWorldTransform();
        Transform& t = b.body->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b.version = t.version();
        // The compound children rode along; their relative poses did not change.
        for (ColliderSlot* ch : b.children) ch->version = ch->collider->transform().version();
    }
}

} // namespace engine
