#pragma once
// Anything that can be hit: the deer, animals, props, followers.
namespace engine {
class Transform;
}

namespace Fernwick::Game {

class IDamagable {
public:
    virtual ~IDamagable() = default;
    // `damager` may be null (a hit from the world).
    virtual void GetHit(IDamagable* damager, float damage) = 0;
    // The object's transform, live.
    virtual engine::Transform& Position() = 0;
    virtual bool IsDead() const = 0;
    // The deer's mate and babies: never a bite target of the deer or of each other.
    virtual bool IsFamilyMember() const { return false; }
};

} // namespace Fernwick::Game
