/*
 * Describes the unscaled sphere as a ColliderShape, radius in x.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::Shape() const { return {ColliderShape::Kind::Sphere, center_, Vec3(radius_, 0, 0), 0}; }

} // namespace engine
