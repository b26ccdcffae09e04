#pragma once
// The rigid-body character's numbers. Assigning a property raises its event (MaxHealth
// excepted); Health never exceeds MaxHealth but may fall below 0.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Fernwick::Game {

class CharacterStats : public engine::Component {
public:
    float health = 100;
    float maxHealth = 100;
    float speed = 4;          // m/s at full stick
    float rotationSpeed = 90; // degrees per second; the movement turns at a fixed rate
    float damage = 10;
    float jumpForce = 5;      // impulse, N·s

    engine::Event<> HealthChanged;
    engine::Event<> SpeedChanged;
    engine::Event<> RotationSpeedChanged;
    engine::Event<> DamageChanged;
    engine::Event<> JumpForceChanged;

    float Health() const { return health; }
    void SetHealth(float value);
    float MaxHealth() const { return maxHealth; }
    void SetMaxHealth(float value) { maxHealth = value; }
    float Speed() const { return speed; }
    void SetSpeed(float value);
    float RotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(float value);
    float Damage() const { return damage; }
    void SetDamage(float value);
    float JumpForce() const { return jumpForce; }
    void SetJumpForce(float value);
};

} // namespace Fernwick::Game
