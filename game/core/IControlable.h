#pragma once
// The input side of a body the player can steer directly: stick axes and one-frame buttons.
namespace Fernwick::Game {

class IControlable {
public:
    virtual ~IControlable() = default;
    virtual float Horizontal() const = 0;
    virtual void SetHorizontal(float value) = 0;
    virtual float Vertical() const = 0;
    virtual void SetVertical(float value) = 0;
    virtual bool Fly() const = 0;
    virtual void SetFly(bool value) = 0;
    virtual bool Jump() const = 0;
    virtual void SetJump(bool value) = 0;
    virtual bool Attack() const = 0;
    virtual void SetAttack(bool value) = 0;
};

} // namespace Fernwick::Game
