#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// Scaled by the larger of the object's X and Y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Collider2DShape Shape() const override { return {Collider2DShape::Kind::Circle, offset, Vec2(radius, 0)}; }
};

} // namespace engine
