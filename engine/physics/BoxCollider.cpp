#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::Shape() const { return {ColliderShape::Kind::Box, center, size, 0}; }

} // namespace engine
