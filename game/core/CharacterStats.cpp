/*
 * Routes the setters through one helper that writes the field before raising its event, so a
 * listener sees the new value.
 */
#include "game/core/CharacterStats.h"

#include <algorithm>

namespace Fernwick::Game {

namespace {
void Assign(float& field, float value, engine::Event<>& changed) {
    field = value;
    changed.Raise();
}
} // namespace

// With maxHealth 100, 130 is stored as 100; the event is raised even if health stays the same.
void CharacterStats::SetHealth(float value) { Assign(health, std::min(maxHealth, value), HealthChanged); }
void CharacterStats::SetSpeed(float value) { Assign(speed, value, SpeedChanged); }
void CharacterStats::SetRotationSpeed(float value) { Assign(rotationSpeed, value, RotationSpeedChanged); }
void CharacterStats::SetDamage(float value) { Assign(damage, value, DamageChanged); }
void CharacterStats::SetJumpForce(float value) { Assign(jumpForce, value, JumpForceChanged); }

} // namespace Fernwick::Game
