#pragma once
// The player's deer as the game sees it: health (the locomotion controller's life), energy
// drained by sprinting and regenerated at rest, and the deer's sounds. Animals bite it.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/IDamagable.h"

namespace Fernwick::Game {

class Animal;

class Player : public engine::Component, public IDamagable {
public:
    static constexpr const char* HIT_SND = "getHit";
    static constexpr const char* JUMP_SND = "jump2";
    static constexpr const char* ATTACK_SND1 = "whoosh1";
    static constexpr const char* ATTACK_SND2 = "whoosh2";
    std::array<std::string, 2> ATTACK_SNDS{ATTACK_SND1, ATTACK_SND2};

    float energy = 0;
    engine::Event<> EnergyChanged;
    float maxEnergy = 20;
    float maxHealth = 100;
    engine::Event<> HealthChanged;
    // Something bit the deer (raised with the biter, when there is one).
    engine::Event<IDamagable*> Attacked;
    Animal* playerAnimal = nullptr;
    bool speedUpActivated = false;
    float lastTimeEnergyUsing = 0;

    float Damage() const;
    float Energy() const { return energy; }
    // Clamped to 0 … maxEnergy; raises EnergyChanged.
    void SetEnergy(float value);
    float MaxEnergy() const { return maxEnergy; }
    void SetMaxEnergy(float value) { maxEnergy = value; }
    float Health() const;
    // Lowered to maxHealth when above (no lower clamp); raises HealthChanged.
    void SetHealth(float value);
    float MaxHealth() const { return maxHealth; }
    // Sets the maximum and fills health to it, without an event.
    void SetMaxHealth(float value);

    void GetHit(IDamagable* damager, float damage) override;
    engine::Transform& Position() override { return transform(); }
    bool IsDead() const override;

    void PlayJumpSound();
    void OnAttackSnd();

    void Awake() override;
    void Update() override;
};

} // namespace Fernwick::Game
