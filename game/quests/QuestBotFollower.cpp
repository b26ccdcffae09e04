#include "game/quests/QuestBotFollower.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/Animal.h"
#include "game/core/AnimalAIControl.h"
#include "game/core/AttackTrigger.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"

namespace Fernwick::Data::Levels {

void QuestBotFollower::Start() {
    health = maxHealth;
    aiControl = GetComponent<Game::AnimalAIControl>();
    animal = GetComponent<Game::Animal>();
    agent = GetComponentInChildren<engine::NavMeshAgent>();
    attackRangeSqrDist = attackRangeDist * attackRangeDist;
    if (Game::GameState* hub = Game::GameState::instance) {
        if (hub->player) playerTransform = &hub->player->transform();
        playerAttackTrigger1 = hub->playerAttackTrigger1;
        playerAttackTrigger2 = hub->playerAttackTrigger2;
        playerAttackTrigger3 = hub->playerAttackTrigger3;
        playerAttackTrigger4 = hub->playerAttackTrigger4;
    }
    currentState = State::No;
    SetState(State::Follow);
    Game::AttackTrigger* all[4] = {playerAttackTrigger1, playerAttackTrigger2, playerAttackTrigger3,
                                   playerAttackTrigger4};
    for (int i = 0; i < 4; ++i) {
        triggers_[i] = all[i];
        if (all[i]) all[i]->EnemyAttacked.AddListener(this, &QuestBotFollower::FindEnemy);
    }
    StartRoutine(CatchUp());
    CatchUpCheck();
}

void QuestBotFollower::OnDisable() {
    for (auto& t : triggers_)
        if (Game::AttackTrigger* trigger = t.Get()) trigger->EnemyAttacked.RemoveListener(this, &QuestBotFollower::FindEnemy);
    StopAllRoutines();
    attackRoutine_ = {};
}

bool QuestBotFollower::AgentUsable() const {
    return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
}

void QuestBotFollower::ReleaseAgent() {
    if (AgentUsable()) agent->isStopped = false;
}

void QuestBotFollower::SetState(State state) {
    switch (state) {
        case State::Follow:
            if (currentState == State::Follow) return;
            currentState = State::Follow;
            StopRoutine(attackRoutine_);
            ReleaseAgent();
            FollowPlayer();
            break;
        case State::Attack:
            if (currentState == State::Attack) return;
            currentState = State::Attack;
            attackRoutine_ = StartRoutine(AttackRoutine());
            ReleaseAgent();
            break;
        case State::Dead:
            if (currentState == State::Dead) return;
            currentState = State::Dead;
            StopRoutine(attackRoutine_);
            if (AgentUsable()) agent->isStopped = true;
            break;
        case State::No:
            break;
    }
}

void QuestBotFollower::FollowPlayer() {
    if (aiControl) aiControl->SetTarget(playerTransform);
}

void QuestBotFollower::FindEnemy(Game::IDamagable* attacked) {
    // The deer biting its own companion gives it no enemy.
    if (!attacked || attacked == this) return;
    enemy = attacked;
    enemyObject_ = &attacked->Position().gameObject();
    if (!attacked->IsDead())
        SetState(State::Attack);
    else if (health > 0)
        SetState(State::Follow);
}

Game::IDamagable* QuestBotFollower::LiveEnemy() const {
    if (!enemy) return nullptr;
    engine::GameObject* o = enemyObject_.Get();
    return o && !o->IsDestroyed() ? enemy : nullptr;
}

engine::Routine QuestBotFollower::AttackRoutine() {
    while (true) {
        if (animal) animal->Attack1 = false;
        Game::IDamagable* target = LiveEnemy();
        if (!target || target->IsDead()) {
            enemy = nullptr;
            if (health > 0) {
                // Leaves this routine's handle to the state change that follows.
                attackRoutine_ = {};
                SetState(State::Follow);
            }
            co_return;
        }
        engine::Transform& at = target->Position();
        const engine::Vec3 offset = at.position() - transform().position();
        if (engine::math::SqrMagnitude(offset) < attackRangeSqrDist) {
            transform().LookAt(engine::Vec3(at.position().x, transform().position().y, at.position().z));
            target->GetHit(this, damage);
            if (animal) animal->Attack1 = true;
        } else if (aiControl) {
            aiControl->SetTarget(&at);
        }
        co_await engine::WaitForSeconds(ATTACK_PERIOD);
    }
}

engine::Routine QuestBotFollower::CatchUp() {
    while (true) {
        co_await engine::WaitForSeconds(CATCH_UP_PERIOD);
        CatchUpCheck();
    }
}

void QuestBotFollower::CatchUpCheck() {
    if (!gameObject().activeInHierarchy() || !playerTransform) return;
    if (engine::math::Distance(transform().position(), playerTransform->position()) <= CATCH_UP_DISTANCE) return;
    const engine::Vec3 behind =
        playerTransform->position() - playerTransform->forward() * 4.0f + engine::Vec3(0, 3, 0);
    transform().SetPosition(behind);
    if (agent && agent->isActiveAndEnabled()) agent->Warp(behind);
    if (animal) animal->SetSwimKostil(false);
}

void QuestBotFollower::GetHit(Game::IDamagable*, float) {
    if (health <= 0) SetState(State::Dead);
}

} // namespace Fernwick::Data::Levels
