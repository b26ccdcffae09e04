#pragma once
// Position, rotation and scale of a GameObject, local to its parent. World values are
// cached and recomputed when the transform or an ancestor changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Lets an observer hear which transforms moved without walking all of them: a watch is put
// on its queue once when the transform's world pose changes, and stays there until the
// observer drains the queue and clears `queued`.
struct TransformWatch {
    std::vector<TransformWatch*>* queue = nullptr;
    void* owner = nullptr;  // the observer's record for this transform
    bool queued = false;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3(uniform)); }
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    // Turns the transform so forward points along the direction.
    void SetForward(const Vec3& direction);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;

    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));
    void LookAt(const Transform& target, const Vec3& worldUp = Vec3(0, 1, 0));
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void Translate(const Vec3& delta, Space space = Space::Self);

    Transform* parent() const { return parent_; }
    Transform& root();
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    // Refuses (and logs) a parent that is this transform or one of its descendants.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Changes on every change of the world pose; observers (physics, renderer) compare it.
    // Each transform counts its own moves and adds its ancestors' counts, so moving a parent
    // changes the whole subtree's versions without visiting it.
    unsigned version() const {
        unsigned v = version_;
        for (const Transform* t = parent_; t; t = t->parent_) v += t->version_;
        return v;
    }
    // Bumped on every change of any transform: "did anything move since" in one compare.
    static uint64_t GlobalVersion() { return globalVersion_; }
    // Bumped whenever any transform changes parent or sibling order.
    static uint64_t HierarchyVersion() { return hierarchyVersion_; }

    // The watch must be removed before it or this transform goes away.
    void AddWatch(TransformWatch* watch);
    void RemoveWatch(TransformWatch* watch);

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void Invalidate();
    void CountWatches(int delta);
    // Before the engine cuts a dying child out of this surviving transform.
    void ForgetChild(const Transform& child) { CountWatches(-child.watchedBelow_); }
    void UpdateCache() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformWatch*> watches_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable Mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    // Clean implies every ancestor is clean (a cache is only filled after its parent's), so a
    // dirty transform's whole subtree is dirty too.
    mutable bool dirty_ = true;
    unsigned version_ = 0;
    int watchedBelow_ = 0;  // watches on this transform and its descendants
    static inline uint64_t globalVersion_ = 0;
    static inline uint64_t hierarchyVersion_ = 0;
};

} // namespace engine
