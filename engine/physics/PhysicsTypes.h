#pragma once
// Small value types shared by the physics components and queries.
#include <cstdint>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

enum class ForceMode {
    Force,           // newtons, spread over the next step (mass matters)
    Acceleration,    // m/s², spread over the next step (mass ignored)
    Impulse,         // N·s, applied at once (mass matters)
    VelocityChange,  // m/s, applied at once (mass ignored)
};

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Freezes body axes; combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (uint32_t(set) & uint32_t(flag)) == uint32_t(flag);
}


} // namespace engine
