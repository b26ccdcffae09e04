#include "engine/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::Shape() const {
    return {ColliderShape::Kind::Capsule, center, Vec3(radius, height, float(direction)), 0};
}

} // namespace engine
