/*
 * Carries one raycast's result; a null collider means no hit, which the bool conversion tests.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Vec2 point{0};
    Vec2 normal{0};
    float distance = 0;
    float fraction = 0;
    Collider2D* collider = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
