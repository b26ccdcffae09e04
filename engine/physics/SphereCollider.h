#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;
    ColliderShape Shape() const override;
};

} // namespace engine
