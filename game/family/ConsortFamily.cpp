/*
 * Drives a family member's body with a small state machine: Follow steers at the deer, Attack runs
 * a bite routine against one enemy, and Dead halts the agent. Start finds the parts and enters
 * Follow; FindEnemy, called when the deer bites or is bitten, switches to Attack, and AttackEnemy
 * goes back to Follow once its target is dead or gone. Update makes the per-frame corrections for
 * swimming and crowding, while CatchUp checks the distance on a timer. OnDisable drops the
 * subscriptions and routines, so OnEnable has to listen again.
 */
#include "game/family/ConsortFamily.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/Animal.h"
#include "game/core/AnimalAIControl.h"
#include "game/core/AttackTrigger.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"

namespace Fernwick::Family {

using engine::Vec3;

void ConsortFamily::Start() {
    health = maxHealth;
    aiControl = GetComponent<Game::AnimalAIControl>();
    animal = GetComponent<Game::Animal>();
    agent = GetComponentInChildren<engine::NavMeshAgent>();
    // Worked out once, 3.8 m giving 14.44, so a later change of attackRangeDist has no effect on
    // the bite test.
    attackRangeSqrDist = attackRangeDist * attackRangeDist;
    deerAttacks_.Find(playerTransform, playerAttackTrigger1, playerAttackTrigger2, playerAttackTrigger3,
                      playerAttackTrigger4);
    // Must be read before chasing or making room overwrites the agent's value, because Follow and
    // MakeRoom restore this copy.
    stoppingDisst = agent ? agent->stoppingDistance : 0;
    // Reset to No first, since SetState returns early when the state is already the requested one
    // and the Follow set-up would be skipped.
    currentState = State::No;
    SetState(State::Follow);
    Listen();
}

void ConsortFamily::OnEnable() {
    if (!started()) return;  // the first time, Start finds the deer first
    // The attack routine stopped with the switch-off; an Attack state left behind would
    // refuse every later request to attack.
    if (currentState == State::Attack) {
        currentState = State::No;
        SetState(State::Follow);
    }
    Listen();
}

// Runs once per enabled period, paired with OnDisable. A second call without that would start
// another CatchUp routine beside the first.
void ConsortFamily::Listen() {
    deerAttacks_.Listen(this, &ConsortFamily::FindEnemy);
    if (Game::GameState* hub = Game::GameState::instance; hub && hub->player)
        deerHit_ = hub->player->Attacked.Subscribe([this](Game::IDamagable* by) { FindEnemy(by); });
    StartRoutine(CatchUp());
}

void ConsortFamily::OnDisable() {
    deerAttacks_.Stop(this, &ConsortFamily::FindEnemy);
    deerHit_.Reset();
    StopAllRoutines();
    attackEnemyCoroutine = {};
    if (animal) animal->Attack1 = false;
}

// Asking for the current state does nothing, so repeated bites cannot start a second attack
// routine. Asking for No changes nothing either; the callers that need it assign currentState
// directly.
void ConsortFamily::SetState(State state) {
    switch (state) {
        case State::Follow:
            if (currentState == State::Follow) return;
            currentState = State::Follow;
            makingRoom = false;
            if (agent) agent->stoppingDistance = stoppingDisst;
            StopRoutine(attackEnemyCoroutine);
            if (animal) animal->Attack1 = false;
            if (Game::AgentOnMesh(agent)) agent->isStopped = false;
            FollowPlayer();
            break;
        case State::Attack:
            if (currentState == State::Attack) return;
            currentState = State::Attack;
            attackEnemyCoroutine = StartRoutine(AttackEnemy());
            if (Game::AgentOnMesh(agent)) agent->isStopped = false;
            break;
        case State::Dead:
            if (currentState == State::Dead) return;
            currentState = State::Dead;
            StopRoutine(attackEnemyCoroutine);
            if (animal) animal->Attack1 = false;
            if (Game::AgentOnMesh(agent)) agent->isStopped = true;
            break;
        case State::No:
            break;
    }
}

void ConsortFamily::FollowPlayer() {
    if (aiControl) aiControl->SetTarget(playerTransform);
}

void ConsortFamily::FindEnemy(Game::IDamagable* attacked) {
    if (!attacked || attacked->IsFamilyMember() || currentState == State::Dead) return;
    if (Game::GameState* hub = Game::GameState::instance; hub && attacked == hub->player) return;
    enemy = attacked;
    enemyHold_.Take(*attacked);
    // If an attack is already running, SetState returns early and the running routine turns to the
    // new enemy on its next pass, because it reads the enemy field afresh each time.
    if (!attacked->IsDead()) SetState(State::Attack);
    else if (health > 0) SetState(State::Follow);
}

engine::Routine ConsortFamily::AttackEnemy() {
    while (true) {
        if (animal) animal->Attack1 = false;
        Game::IDamagable* target = enemyHold_.Live(enemy, true);
        if (!target || target->IsDead()) {
            enemy = nullptr;
            if (health > 0) {
                // The state change below ends this routine; its handle is no longer ours.
                attackEnemyCoroutine = {};
                SetState(State::Follow);
            }
            co_return;
        }
        if (!Game::BiteInReach(*this, *target, attackRangeSqrDist, damage, animal)) {
            // Stops 3 m away, inside the default 3.8 m reach. The value stays on the agent until
            // SetState(Follow) restores its own.
            if (agent) agent->stoppingDistance = ATTACK_STOPPING_DISTANCE;
            if (aiControl) aiControl->SetTarget(&target->Position());
        }
        co_await engine::WaitForSeconds(ATTACK_PERIOD);
    }
}

// Waits before it checks, so the first check comes 10 s after listening starts.
engine::Routine ConsortFamily::CatchUp() {
    while (true) {
        co_await engine::WaitForSeconds(CATCH_UP_PERIOD);
        CatchUpNow();
    }
}

void ConsortFamily::CatchUpNow() {
    if (!playerTransform || currentState == State::Dead) return;
    Game::CatchUpBehind(transform(), *playerTransform, CATCH_UP_DISTANCE, agent, animal);
}

void ConsortFamily::Update() {
    if (currentState == State::Dead) return;
    SwimRescue(engine::Time::deltaTime());
    MakeRoom();
}

void ConsortFamily::MakeRoom() {
    // The deer walks through its family (they never block it); a member it walked into, or
    // that closed in too far, steps out of its body instead of standing inside it.
    if (currentState != State::Follow || !playerTransform || !Game::AgentOnMesh(agent)) {
        makingRoom = false;
        return;
    }
    const Vec3 pos = transform().position();
    const Vec3 deer = playerTransform->position();
    Vec3 away(pos.x - deer.x, 0, pos.z - deer.z);
    const float d = engine::math::Magnitude(away);
    // Out, or given up on a way out that something blocks.
    if (makingRoom && (d >= ROOM_DISTANCE - 0.2f || engine::Time::time() > roomUntil)) {
        makingRoom = false;
        agent->stoppingDistance = stoppingDisst;
        FollowPlayer();
        return;
    }
    // Walking out starts below 1.6 m but ends only at 2.8 m (3.0 - 0.2). A member at 1.5 m sets
    // off and at 2.0 m is still leaving; with a single limit it would keep switching between
    // leaving and following.
    if (makingRoom || d >= CROWDING_DISTANCE) return;
    // Straight out from the deer's centre; from right under it, out to the side.
    away = d > 0.05f ? away / d : playerTransform->right();
    makingRoom = true;
    roomUntil = engine::Time::time() + 3;
    // The steering lets go of the deer before the agent gets its own destination, otherwise it
    // would pull the member back in. FollowPlayer hands the target back afterwards.
    if (aiControl) aiControl->SetTarget(nullptr);
    agent->stoppingDistance = 0.1f;
    // The point is fixed from where the deer stands now and does not move with it; the 3 s limit
    // ends an attempt that does not work out.
    agent->SetDestination(deer + away * ROOM_DISTANCE);
}

// Moves a swimmer by its transform while the agent is off the mesh. The turn share is compounded
// over the frame time: at 30 frames a second it is 1 - 0.99^2 = 0.0199, the same as two steps of
// 0.01 at 60.
void ConsortFamily::SwimRescue(float dt) {
    if (Game::AgentOnMesh(agent) || !animal || !animal->Swim()) {
        timerSwimKostil = 0;
        return;
    }
    timerSwimKostil += dt;
    if (!playerTransform || dt <= 0) return;
    const Vec3 pos = transform().position();
    const Vec3 deer = playerTransform->position();
    const float d = engine::math::Distance(pos, deer);
    // The same turn at any frame rate as the per-frame share at 60 frames a second.
    const float turn = 1 - std::pow(1 - SWIM_TURN, dt * 60);
    // Coming within 5 m clears the timer below, so a member that drifts off again waits another 2
    // s before it swims by itself.
    if (d > SWIM_NEAR && timerSwimKostil > SWIM_WAIT) {
        Vec3 flat(deer.x - pos.x, 0, deer.z - pos.z);
        if (engine::math::SqrMagnitude(flat) > 1e-6f)
            transform().SetRotation(engine::math::Slerp(transform().rotation(), engine::math::LookRotation(flat), turn));
        // Moves along its own heading after the partial turn, so it curves toward the deer instead
        // of sliding sideways.
        transform().SetPosition(pos + transform().forward() * (SWIM_SPEED * dt));
    } else if (d < SWIM_NEAR) {
        timerSwimKostil = 0;
        transform().SetRotation(engine::math::Slerp(transform().rotation(), playerTransform->rotation(), turn));
    }
}

void ConsortFamily::GetHit(Game::IDamagable*, float) {
    // Nothing lowers a member's health; one whose skills give none counts as down.
    if (IsDead()) SetState(State::Dead);
}

engine::Transform& ConsortFamily::Position() { return transform(); }

} // namespace Fernwick::Family
