#pragma once
#include "engine/physics/Joint.h"

namespace engine {

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;
};

struct JointMotor {
    float targetVelocity = 0;  // degrees per second
    float force = 0;           // maximum torque, N·m
};

// Turns about `axis` (local to this body) through the anchor.
class HingeJoint : public Joint {
public:
    Vec3 axis{1, 0, 0};
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;

protected:
    uint64_t SettingsKey() const override;
};

} // namespace engine
