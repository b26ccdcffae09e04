/*
 * Drives a companion through follow, attack and dead states. The deer's attack triggers call
 * FindEnemy, which records the enemy and picks a state, and SetState then starts or stops the
 * routine that bites once per period. That routine returns to following by itself when its enemy
 * is dead or gone. A second routine checks the distance to the deer apart from the state. Start
 * must find the components and triggers before the first Listen, and OnDisable takes down both the
 * listening and the routines.
 */
#include "game/quests/QuestBotFollower.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/Animal.h"
#include "game/core/AnimalAIControl.h"
#include "game/core/AttackTrigger.h"
#include "game/core/DeerAttackListener.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"

namespace Fernwick::Data::Levels {

void QuestBotFollower::Start() {
    health = maxHealth;
    aiControl = GetComponent<Game::AnimalAIControl>();
    animal = GetComponent<Game::Animal>();
    agent = GetComponentInChildren<engine::NavMeshAgent>();
    // Squared once, so a range of 4 is compared as 16; a later change to attackRangeDist has no
    // effect on bites.
    attackRangeSqrDist = attackRangeDist * attackRangeDist;
    deerAttacks_.Find(playerTransform, playerAttackTrigger1, playerAttackTrigger2, playerAttackTrigger3,
                      playerAttackTrigger4);
    // SetState ignores a request for the current state, so a value of Follow left here would skip
    // the entry steps, including FollowPlayer.
    currentState = State::No;
    SetState(State::Follow);
    Listen();
    // CatchUp waits a full period before its first check, so this call covers the first ten
    // seconds.
    CatchUpCheck();
}

void QuestBotFollower::OnEnable() {
    if (!started()) return;  // the first time, Start finds the triggers first
    // The attack routine stopped with the switch-off: an attack left pending would ignore
    // every later request to attack.
    if (currentState == State::Attack) {
        currentState = State::No;
        SetState(State::Follow);
    }
    Listen();
}

void QuestBotFollower::Listen() {
    deerAttacks_.Listen(this, &QuestBotFollower::FindEnemy);
    StartRoutine(CatchUp());
}

void QuestBotFollower::OnDisable() {
    deerAttacks_.Stop(this, &QuestBotFollower::FindEnemy);
    StopAllRoutines();
    // StopAllRoutines has already ended the attack, so the handle is emptied and a later SetState
    // has no stale routine to stop.
    attackRoutine_ = {};
}

void QuestBotFollower::ReleaseAgent() {
    if (Game::AgentOnMesh(agent)) agent->isStopped = false;
}

// Each entry is guarded against repetition, so a second Attack request does not start a second
// biting routine. Asking for No changes nothing, not even currentState; callers assign that value
// directly.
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
            if (Game::AgentOnMesh(agent)) agent->isStopped = true;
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
    // When an attack is already running, SetState(Attack) returns at once and the routine picks up
    // the new enemy on its next pass, up to ATTACK_PERIOD later.
    enemy = attacked;
    enemyHold_.Take(*attacked);
    if (!attacked->IsDead())
        SetState(State::Attack);
    else if (health > 0)
        SetState(State::Follow);
}

engine::Routine QuestBotFollower::AttackRoutine() {
    while (true) {
        // Lowered on every pass, including the one that ends the attack, so a flag from an earlier
        // bite does not carry over into following.
        if (animal) animal->Attack1 = false;
        Game::IDamagable* target = enemyHold_.Live(enemy, false);
        if (!target || target->IsDead()) {
            enemy = nullptr;
            if (health > 0) {
                // Leaves this routine's handle to the state change that follows.
                attackRoutine_ = {};
                // Follow calls StopRoutine on the handle. Since that is now empty, this routine is
                // not asked to stop itself and ends through co_return.
                SetState(State::Follow);
            }
            co_return;
        }
        // Out of reach, the pass becomes a chase step: the enemy is made the movement target and
        // the bite is tried again a period later.
        if (!Game::BiteInReach(*this, *target, attackRangeSqrDist, damage, animal) && aiControl)
            aiControl->SetTarget(&target->Position());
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
    Game::CatchUpBehind(transform(), *playerTransform, CATCH_UP_DISTANCE, agent, animal);
}

void QuestBotFollower::GetHit(Game::IDamagable*, float) {
    if (health <= 0) SetState(State::Dead);
}

} // namespace Fernwick::Data::Levels
