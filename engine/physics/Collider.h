#pragma once
// Base of the 3D colliders. A collider belongs to the nearest Rigidbody on its object or an
// ancestor (a compound body); with none it is static, yet moving its transform moves it,
// so triggers carried by animals follow them every step. The collider's layer is its
// object's layer. Shape and trigger changes go through the setters, which tell the world:
// they are picked up at the next step, and only changed colliders are looked at then.
//
// Contact events go, after the step, to every enabled component on the collider's object
// and, for a compound body, on the body's object too; `other` is the other side's collider.
// A trigger or collision is only reported when at least one side has a Rigidbody; a
// collision (non-trigger) needs a non-kinematic one.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderSlot;
}

// Engine-side description of a collider's shape, built into the physics library's shape.
struct ColliderShape {
    enum class Kind : uint8_t { None, Box, Sphere, Capsule, Mesh, Terrain };
    Kind kind = Kind::None;
    Vec3 center{0};
    Vec3 dims{0};        // box: size; sphere: (radius); capsule: (radius, height, direction)
    uint64_t data = 0;   // mesh/terrain data revision
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { Set(isTrigger_, trigger); }

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider (empty at the object's position if it has no shape).
    Bounds bounds() const;

    int layer() const;

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Every setter of what Shape() or the trigger flag reads comes through here.
    template <class T> void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SettingsChanged();
    }
    void SettingsChanged();

private:
    friend class PhysicsWorld;
    physics_detail::ColliderSlot* slot_ = nullptr;
    bool isTrigger_ = false;
};

} // namespace engine
