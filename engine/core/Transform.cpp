/*
 * Keeps an object's local pose and its place in the hierarchy, and derives the world pose from
 * them on demand. Setters end in MarkDirty, which raises the version counters, flags the subtree
 * and queues its watches; the next read of a world value rebuilds the cache through the parents.
 * World-space setters convert into the parent's space and then use the local ones. Parent links,
 * child lists and watch counts must change together, which SetParent takes care of.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Transform::MarkDirty() {
    ++version_;
    ++globalVersion_;
    Invalidate();
}

// Relies on every descendant of a dirty transform being dirty too, which holds because UpdateCache
// cleans the parents before the child. A dirty child with no watches below can therefore be
// skipped. The queued flag puts a watch in its queue once, however many changes follow.
void Transform::Invalidate() {
    dirty_ = true;
    for (auto* w : watches_)
        if (!w->queued) {
            w->queued = true;
            w->queue->push_back(w);
        }
    // A dirty child's subtree is already dirty; only its watches may still need telling.
    for (auto* c : children_)
        if (!c->dirty_ || c->watchedBelow_ > 0) c->Invalidate();
}

// watchedBelow_ counts the watches on this transform and on all its descendants, so each change is
// applied from here up to the root.
void Transform::CountWatches(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += delta;
}

void Transform::AddWatch(TransformWatch* watch) {
    watches_.push_back(watch);
    CountWatches(1);
}

// Subtracts the number actually erased: a watch that was added twice lowers the counts by 2, an
// unknown one by 0. It also leaves the pending queue, so no pointer to it remains there.
void Transform::RemoveWatch(TransformWatch* watch) {
    size_t before = watches_.size();
    std::erase(watches_, watch);
    CountWatches(-int(before - watches_.size()));
    if (watch->queued && watch->queue) std::erase(*watch->queue, watch);
    watch->queued = false;
}

// World rotation is built from quaternions rather than taken from the matrix, where scale is mixed
// in. Normalizing stops rounding errors from growing down a deep hierarchy.
void Transform::UpdateCache() const {
    if (!dirty_) return;
    Mat4 local = math::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) { localPosition_ = p; MarkDirty(); }
void Transform::SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); MarkDirty(); }
void Transform::SetLocalScale(const Vec3& s) { localScale_ = s; MarkDirty(); }
Vec3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& d) { SetLocalRotation(math::Euler(d)); }

const Mat4& Transform::localToWorldMatrix() const {
    UpdateCache();
    return world_;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }
Quat Transform::rotation() const {
    UpdateCache();
    return worldRotation_;
}
// Measures the matrix's three axis columns. Lengths carry no sign, so a root scaled by -2 on x
// reports 2.
Vec3 Transform::lossyScale() const {
    const Mat4& m = localToWorldMatrix();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::SetPosition(const Vec3& p) {
    if (parent_) SetLocalPosition(parent_->InverseTransformPoint(p));
    else SetLocalPosition(p);
}
// The world rotation is parent * local, so multiplying by the parent's inverse on the left leaves
// exactly q.
void Transform::SetRotation(const Quat& q) {
    if (parent_) SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    else SetLocalRotation(q);
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}
Vec3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vec3& d) { SetRotation(math::Euler(d)); }

Vec3 Transform::forward() const { return rotation() * math::Forward(); }
Vec3 Transform::right() const { return rotation() * math::Right(); }
Vec3 Transform::up() const { return rotation() * math::Up(); }
void Transform::SetForward(const Vec3& d) { SetRotation(math::LookRotation(d)); }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

// A target closer than about 0.000001 units gives no usable direction, so the rotation is left
// alone.
void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    if (math::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}
void Transform::LookAt(const Transform& target, const Vec3& worldUp) { LookAt(target.position(), worldUp); }

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vec3& e, Space space) {
    Quat q = math::Euler(e);
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}
void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = math::AngleAxis(degrees, axis);
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}
// Self space applies rotation but not scale, so moving by (0, 0, 2) covers 2 world units even on a
// scaled object.
void Transform::Translate(const Vec3& d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself, which makes SetParent refuse to parent an object to
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Returns false only when the move would form a cycle; keeping the same parent succeeds and
// changes nothing. Without worldPositionStays the local values are kept, so the object may move in
// the world.
bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return true;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent '" + owner_->name() + "' under its own descendant '" +
                   newParent->gameObject().name() + "'");
        return false;
    }
    // Read before relinking, because these values are computed through the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    ++hierarchyVersion_;
    // Versions go on from where they were, whatever the new ancestors counted.
    unsigned oldVersion = version();
    if (parent_) {
        // The whole subtree's watches leave the old ancestors' counts here and join the new ones'
        // below.
        parent_->CountWatches(-watchedBelow_);
        std::erase(parent_->children_, this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->CountWatches(watchedBelow_);
        // The subtraction may wrap, which is harmless in unsigned arithmetic: old version 5 under
        // a parent at 9 stores 5 - 9, and adding 9 gives 5 again.
        version_ = oldVersion - parent_->version();
    } else {
        version_ = oldVersion;
    }
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            Vec3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent's
            // scale is 0 takes the world value, avoiding a division by zero.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkDirty();
    // Called last, once the links, counts and local pose agree.
    owner_->OnParentChanged();
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

// Walks down one name per level, so \"arm/hand\" looks for hand among the children of arm. The
// first match at each level is final: a second child named arm is not tried if the first has no
// hand. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : t->children_)
            if (c->owner_->name() == part) { next = c; break; }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

// The index is the place among the other siblings, clamped to the list; on a root the call does
// nothing. Poses do not depend on sibling order, so only the hierarchy version rises.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    ++hierarchyVersion_;
    auto& c = parent_->children_;
    std::erase(c, this);
    index = std::clamp(index, 0, int(c.size()));
    c.insert(c.begin() + index, this);
}

// The size is one past the last valid place once this child is taken out: with 3 children it
// passes 3, which is clamped to 2.
void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

// Iterates over a copy, since each SetParent call erases from children_. The children keep their
// world pose.
void Transform::DetachChildren() {
    auto copy = children_;
    for (auto* c : copy) c->SetParent(nullptr, true);
}

} // namespace engine
