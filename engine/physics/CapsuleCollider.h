#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// `height` is the full length including both caps; `direction` 0 = X, 1 = Y, 2 = Z (local).
class CapsuleCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    ColliderShape Shape() const override;
};

} // namespace engine
