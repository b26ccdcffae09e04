#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    void SetCenter(const Vec3& c) { Set(center_, c); }
    void SetRadius(float r) { Set(radius_, r); }
    ColliderShape Shape() const override;

private:
    Vec3 center_{0};
    float radius_ = 0.5f;
};

} // namespace engine
