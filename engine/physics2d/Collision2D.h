#pragma once
// A 2D collision as the receiving object sees it: collider, body and object are the other side's.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point{0};
    Vec2 normal{0};  // from the other collider towards the receiver
};

struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Vec2 relativeVelocity{0};
    std::vector<ContactPoint2D> contacts;
};

} // namespace engine
