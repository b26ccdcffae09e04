#pragma once
// 2D queries on the current engine's 2D world. Layer masks: bit n = layer n.
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Physics2DWorld;

class Physics2D {
public:
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static Physics2DWorld& World();
    static Vec2 gravity();
    static void SetGravity(const Vec2& g);
    // Triggers are not hit. A zero or non-finite direction is logged and hits nothing.
    static RaycastHit2D Raycast(const Vec2& origin, const Vec2& direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                uint32_t layerMask = kDefaultRaycastLayers);
};

} // namespace engine
