/*
 * Packs radius, height and axis number into dims, in that order.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::Shape() const {
    return {ColliderShape::Kind::Capsule, center_, Vec3(radius_, height_, float(direction_)), 0};
}

} // namespace engine
