#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// `height` is the full length including both caps; `direction` 0 = X, 1 = Y, 2 = Z (local).
class CapsuleCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetCenter(const Vec3& c) { Set(center_, c); }
    void SetRadius(float r) { Set(radius_, r); }
    void SetHeight(float h) { Set(height_, h); }
    void SetDirection(int d) { Set(direction_, d); }
    ColliderShape Shape() const override;

private:
    Vec3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

} // namespace engine
