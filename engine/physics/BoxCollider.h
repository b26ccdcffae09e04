#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box around `center` (local to the object), `size` metres before the object's scale.
// A zero size collides with nothing.
class BoxCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }
    void SetCenter(const Vec3& c) { Set(center_, c); }
    void SetSize(const Vec3& s) { Set(size_, s); }
    ColliderShape Shape() const override;

private:
    Vec3 center_{0};
    Vec3 size_{1};
};

} // namespace engine
