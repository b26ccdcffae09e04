#include "game/core/CharacterStats.h"

#include <algorithm>

namespace Fernwick::Game {

void CharacterStats::SetHealth(float value) {
    health = std::min(maxHealth, value);
    HealthChanged.Raise();
}

void CharacterStats::SetSpeed(float value) {
    speed = value;
    SpeedChanged.Raise();
}

void CharacterStats::SetRotationSpeed(float value) {
    rotationSpeed = value;
    RotationSpeedChanged.Raise();
}

void CharacterStats::SetDamage(float value) {
    damage = value;
    DamageChanged.Raise();
}

void CharacterStats::SetJumpForce(float value) {
    jumpForce = value;
    JumpForceChanged.Raise();
}

} // namespace Fernwick::Game
