/*
 * Folds the axis, limits, motor and both switches into one key; limit and motor values count even
 * while their switch is off.
 */
#include "engine/physics/HingeJoint.h"

#include <bit>
#include <cstdint>

namespace engine {

namespace {
uint64_t Mix(uint64_t h, float v) { return (h ^ std::bit_cast<uint32_t>(v)) * 1099511628211ull; }
} // namespace

uint64_t HingeJoint::SettingsKey() const {
    uint64_t h = 1469598103934665603ull;
    for (float v : {axis.x, axis.y, axis.z, limits.min, limits.max, motor.targetVelocity, motor.force,
                    float(useLimits), float(useMotor)})
        h = Mix(h, v);
    return h;
}

} // namespace engine
