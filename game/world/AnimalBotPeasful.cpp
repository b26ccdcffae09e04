/*
 * Holds back the inherited chase and bite behind a flag: a hit taken while alive sets it, enabling
 * clears it, and until then Update only requests Move.
 */
#include "game/world/AnimalBotPeasful.h"

namespace Fernwick::Game {

void AnimalBotPeasful::OnEnable() {
    AnimalBot::OnEnable();
    currentAgressiveness = false;
}

void AnimalBotPeasful::GetHit(IDamagable* damager, float amount) {
    if (!Dead()) currentAgressiveness = true;
    AnimalBot::GetHit(damager, amount);
}

void AnimalBotPeasful::Update() {
    if (Dead()) return;
    if (!currentAgressiveness) {
        SetState(State::Move);
        return;
    }
    AnimalBot::Update();
}

} // namespace Fernwick::Game
