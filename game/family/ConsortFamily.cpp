#include "game/family/ConsortFamily.h"

#include "engine/core/GameObject.h"
#include "game/core/AnimalAIControl.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"

namespace Fernwick::Family {

void ConsortFamily::Start() {
    health = maxHealth;
    currentState = State::Follow;
    FollowPlayer();
}

void ConsortFamily::FollowPlayer() {
    auto* hub = Game::GameState::instance;
    auto* ai = GetComponent<Game::AnimalAIControl>();
    if (hub && hub->player && ai) ai->SetTarget(&hub->player->transform());
}

void ConsortFamily::GetHit(Game::IDamagable*, float) {
    // Family members are not hurt; a member whose skills give no health counts as down.
    if (IsDead()) currentState = State::Dead;
}

engine::Transform& ConsortFamily::Position() { return transform(); }

} // namespace Fernwick::Family
