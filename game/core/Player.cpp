/*
 * Holds the deer's energy itself but keeps its health in the Animal component found in Awake;
 * without one, health reads 0. Hits go through SetHealth, and energy changes through SetEnergy, so
 * listeners hear of them.
 */
#include "game/core/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/Animal.h"
#include "game/core/GameSound.h"

namespace Fernwick::Game {

void Player::Awake() {
    playerAnimal = GetComponent<Animal>();
    // The starting life becomes the cap that SetHealth applies.
    if (playerAnimal) maxHealth = playerAnimal->life;
}

float Player::Damage() const { return playerAnimal ? playerAnimal->attackStrength : 0.0f; }

void Player::SetEnergy(float value) {
    if (!std::isfinite(value)) value = 0;
    energy = std::clamp(value, 0.0f, std::max(0.0f, maxEnergy));
    EnergyChanged.Raise();
}

float Player::Health() const { return playerAnimal ? playerAnimal->life : 0.0f; }

void Player::SetHealth(float value) {
    if (!playerAnimal) return;
    // Capped above but not below: 10 health less 25 damage gives -15, which counts as dead. NaN
    // becomes 0, as it would never compare as dead.
    playerAnimal->life = std::isnan(value) ? 0.0f : std::min(value, maxHealth);
    HealthChanged.Raise();
}

void Player::SetMaxHealth(float value) {
    maxHealth = value;
    if (playerAnimal) playerAnimal->life = value;
}

bool Player::IsDead() const { return Health() <= 0; }

void Player::GetHit(IDamagable* damager, float damage) {
    SetHealth(Health() - damage);
    PlayGameSound(HIT_SND, engine::Random::Range(0.8f, 1.2f), engine::Random::Range(0.8f, 1.2f));
    if (damager && damager != this) Attacked.Raise(damager);
}

void Player::PlayJumpSound() {
    PlayGameSound(JUMP_SND, engine::Random::Range(0.8f, 1.2f), engine::Random::Range(0.8f, 1.2f));
}

void Player::OnAttackSnd() {
    const std::string& name = ATTACK_SNDS[size_t(engine::Random::Range(0, int(ATTACK_SNDS.size())))];
    PlayGameSound(name, engine::Random::Range(0.5f, 0.7f), engine::Random::Range(0.8f, 1.2f));
}

void Player::Update() {
    float dt = engine::Time::deltaTime();
    lastTimeEnergyUsing += dt;
    // Speeding up costs 1 energy a second; after more than 2 seconds without it, 2.5 a second
    // returns.
    if (speedUpActivated) {
        SetEnergy(energy - dt);
        lastTimeEnergyUsing = 0;
    } else if (lastTimeEnergyUsing > 2) {
        SetEnergy(energy + 2.5f * dt);
    }
}

} // namespace Fernwick::Game
