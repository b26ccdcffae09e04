#pragma once
// A collision as reported to OnCollisionEnter: seen from the receiving object, so the
// collider, body and object are the *other* side's.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};        // points from the other collider towards the receiver
    float separation = 0;  // negative when penetrating, metres
};

struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 relativeVelocity{0};  // other's velocity minus the receiver's, m/s
    std::vector<ContactPoint> contacts;
};

} // namespace engine
