#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::Shape() const { return {ColliderShape::Kind::Sphere, center, Vec3(radius, 0, 0), 0}; }

} // namespace engine
