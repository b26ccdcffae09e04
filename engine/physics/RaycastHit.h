#pragma once
// What a ray or sphere cast hit.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;  // along the ray from its origin, metres
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
};

} // namespace engine
