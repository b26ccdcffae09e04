/*
 * Describes the box with data 0, as it has no revision to track.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::Shape() const { return {ColliderShape::Kind::Box, center_, size_, 0}; }

} // namespace engine
