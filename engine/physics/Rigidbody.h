#pragma once
// A simulated body. Its colliders are the solid colliders on its object and on descendants
// that have no nearer Rigidbody (one compound shape; centre of mass at the object's origin).
// A dynamic body's pose is written to its transform after each step; moving the transform
// by hand teleports it. A kinematic body follows its transform (or MovePosition) and pushes
// dynamic ones. Config fields are picked up at the next step; velocities act at once.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodySlot;
}

class Rigidbody : public Component {
public:
    float mass = 1;            // kg; non-positive or non-finite is logged and becomes 1
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;            // per second, like air resistance
    float angularDrag = 0.05f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vec3 velocity() const;          // m/s
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;   // rad/s, world axes
    void SetAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body at the next step (kinematic bodies sweep there and push what they meet).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // Where the simulation has the body (equals the transform after a step).
    Vec3 position() const;
    Quat rotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* World() const;
    physics_detail::BodySlot* slot_ = nullptr;
};

} // namespace engine
