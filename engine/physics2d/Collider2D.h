#pragma once
// Base of the 2D colliders (mini-games, in the X/Y plane; rotation about Z). A collider
// belongs to the nearest Rigidbody2D on its object or an ancestor; with none it is static
// but follows its transform. Events follow the 3D rules: gathered in the step, delivered
// after it to every enabled component on the collider's object (and the body's object);
// OnTriggerEnter2D/Exit2D once per pair, OnCollisionEnter2D when two solid colliders start
// touching. A pair needs a Rigidbody2D on at least one side; a kinematic body meets static
// and kinematic triggers too. Exits for pairs ended by disabling go out after the next
// step; a destroyed collider's exits reach the side that stays when it is destroyed.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;
namespace physics2d_detail {
struct Collider2DSlot;
}

struct Collider2DShape {
    enum class Kind : uint8_t { None, Box, Circle };
    Kind kind = Kind::None;
    Vec2 offset{0};
    Vec2 dims{0};  // box: size; circle: (radius, 0)
    bool operator==(const Collider2DShape&) const = default;
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{0};
    float friction = 0.4f;
    float bounciness = 0;

    Rigidbody2D* attachedRigidbody() const;
    virtual Collider2DShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2DWorld;
    physics2d_detail::Collider2DSlot* slot_ = nullptr;
};

} // namespace engine
