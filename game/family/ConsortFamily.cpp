#include "game/family/ConsortFamily.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/Animal.h"
#include "game/core/AnimalAIControl.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"

namespace Fernwick::Family {

void ConsortFamily::Start() {
    health = maxHealth;
    currentState = State::Follow;
    FollowPlayer();
    StartRoutine(CatchUp());
}

void ConsortFamily::OnEnable() {
    if (started()) StartRoutine(CatchUp());
}

engine::Routine ConsortFamily::CatchUp() {
    while (true) {
        co_await engine::WaitForSeconds(CATCH_UP_PERIOD);
        auto* hub = Game::GameState::instance;
        if (!hub || !hub->player) continue;
        const engine::Transform& deer = hub->player->transform();
        if (glm::length(transform().position() - deer.position()) <= CATCH_UP_DISTANCE) continue;
        const engine::Vec3 spot = deer.position() - deer.forward() * 4.0f + engine::Vec3(0, 3, 0);
        transform().SetPosition(spot);
        if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->Warp(spot);
        if (auto* animal = GetComponent<Game::Animal>()) animal->SetSwimKostil(false);
    }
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
