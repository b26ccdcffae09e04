#pragma once
// A 2D body in the X/Y plane. Dynamic bodies write their pose to the transform after each
// step (Z position kept); moving the transform by hand teleports the body. Kinematic bodies
// move by their velocity (or transform) and are not pushed. Config fields apply at the next
// step; velocities and forces act at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace physics2d_detail {
struct Body2DSlot;
}
class Physics2DWorld;

enum class ForceMode2D { Force, Impulse };
// Discrete: a fast body may pass through a thin moving one within a step. Continuous sweeps
// it against moving bodies too (a pinball against its flippers); it costs more per step.
enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D : public Component {
public:
    bool isKinematic = false;
    float gravityScale = 1;
    float mass = 1;  // kg; the colliders' density follows from it
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;

    Vec2 velocity() const;
    void SetVelocity(const Vec2& v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(const Vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vec2 position() const;
    float rotation() const;  // degrees

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    physics2d_detail::Body2DSlot* slot_ = nullptr;
};

} // namespace engine
