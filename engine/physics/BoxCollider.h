#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box around `center` (local to the object), `size` metres before the object's scale.
// A zero size collides with nothing.
class BoxCollider : public Collider {
public:
    Vec3 center{0};
    Vec3 size{1};
    ColliderShape Shape() const override;
};

} // namespace engine
