#pragma once
// Pins the Rigidbody2D on this object to `connectedBody` (or the world) at `anchor` (local
// to this body); `connectedAnchor` is local to the connected body (a world point without
// one) and is computed when the joint is built if `autoConfigureConnectedAnchor`.
// Limits are degrees from the angle at build time; the motor turns at motorSpeed degrees
// per second with at most maxMotorTorque N·m (pinball flippers).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody2D;
namespace physics2d_detail {
struct Joint2DSlot;
}

struct JointAngleLimits2D {
    float min = 0;
    float max = 0;
};

struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
};

class HingeJoint2D : public Component {
public:
    WeakRef<Rigidbody2D> connectedBody;
    Vec2 anchor{0};
    Vec2 connectedAnchor{0};
    bool autoConfigureConnectedAnchor = true;
    bool useLimits = false;
    JointAngleLimits2D limits;
    bool useMotor = false;
    JointMotor2D motor;

    // Current angle relative to the build pose, degrees.
    float jointAngle() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    physics2d_detail::Joint2DSlot* slot_ = nullptr;
};

} // namespace engine
