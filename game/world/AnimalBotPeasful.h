#pragma once
// The peaceful animal: wanders and lets the deer pass by; once something hurts it, it fights
// that attacker exactly as the aggressive animal does, until it dies or goes back to the pool
// (a reused one is peaceful again).
#include "game/world/AnimalBot.h"

namespace Fernwick::Game {

class AnimalBotPeasful : public AnimalBot {
public:
    // Hurt since it was last enabled.
    bool currentAgressiveness = false;

    void GetHit(IDamagable* damager, float damage) override;
    void OnEnable() override;
    void Update() override;
};

} // namespace Fernwick::Game
