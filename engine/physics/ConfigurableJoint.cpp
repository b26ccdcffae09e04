/*
 * Folds the six motions and both limits into one number in a fixed order, so the key depends on
 * which axis has which motion.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <bit>
#include <cstdint>

namespace engine {

uint64_t ConfigurableJoint::SettingsKey() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint32_t v) { h = (h ^ v) * 1099511628211ull; };
    for (auto m : {xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion}) mix(uint32_t(m));
    mix(std::bit_cast<uint32_t>(linearLimit));
    mix(std::bit_cast<uint32_t>(angularLimit));
    return h;
}

} // namespace engine
