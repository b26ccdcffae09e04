#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// `size` in metres before the object's scale; a zero size collides with nothing.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1};
    Collider2DShape Shape() const override { return {Collider2DShape::Kind::Box, offset, size}; }
};

} // namespace engine
