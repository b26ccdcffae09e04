/*
 * Drives a wandering animal that, once hurt, dashes off while its attacker is near. GetHit raises
 * currentCowardice; Update checks that flag and the attacker's distance, and SetCowardState turns
 * the choice into agent speed and destination. FlightTime drops the state to Idle after a dash,
 * and the next Update decides afresh.
 */
#include "game/world/AnimalBotCoward.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Fernwick::Game {

void AnimalBotCoward::OnEnable() {
    AnimalBot::OnEnable();
    // A reused object still holds the flag and state of its previous life, so both are reset.
    currentCowardice = false;
    cowardState = CowardState::Idle;
    StartRoutine(AgentCheck());
}

engine::Routine AnimalBotCoward::AgentCheck() {
    // The agent is fetched in Start, which follows the first OnEnable, so the check waits a frame
    // and can still look the component up itself.
    co_await engine::NextFrame{};
    engine::NavMeshAgent* a = agent ? agent : GetComponent<engine::NavMeshAgent>();
    if (!a) co_return;
    a->updatePosition = true;
    if (!a->isOnNavMesh())
        if (auto p = engine::NavMesh::SamplePosition(transform().position(), REJOIN_RANGE, engine::NavMesh::AllAreas))
            a->Warp(*p);
}

void AnimalBotCoward::GetHit(IDamagable* damager, float amount) {
    if (Dead()) return;
    currentCowardice = true;
    AnimalBot::GetHit(damager, amount);
    // A dead coward must not slide on along its flight path.
    if (Dead() && agent) agent->speed = 0;
}

void AnimalBotCoward::Update() {
    if (Dead()) return;
    IDamagable* attacker = Enemy();
    // An attacker exactly at the radius already counts as outside, because the comparison is >=.
    if (!attacker || !currentCowardice ||
        engine::math::SqrMagnitude(attacker->Position().position() - transform().position()) >= attackRangeSqrDist) {
        SetCowardState(CowardState::Move);
        return;
    }
    // A running dash is left alone; otherwise each frame would choose a new target and start
    // another timer.
    if (cowardState != CowardState::RunningAway) SetCowardState(CowardState::RunAway);
}

void AnimalBotCoward::SetCowardState(CowardState state) {
    cowardState = state;
    switch (state) {
    case CowardState::Idle: SetState(State::Idle); break;
    case CowardState::Move: SetState(State::Move); break;
    case CowardState::Death: SetState(State::Death); break;
    case CowardState::RunAway:
        if (agent) {
            agent->isStopped = false;
            // With the default speed of 2.5 this gives 7.5 m/s.
            agent->speed = FLIGHT_SPEED_FACTOR * speed;
        }
        if (animator) animator->SetFloat(animSpeed, agent ? glm::length(agent->velocity()) : 0.0f);
        if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh())
            agent->SetDestination(FindNewDestination(FLIGHT_RANGE));
        SetCowardState(CowardState::RunningAway);
        break;
    case CowardState::RunningAway: StartRoutine(FlightTime()); break;
    }
}

engine::Routine AnimalBotCoward::FlightTime() {
    co_await engine::WaitForSeconds(FLIGHT_SECONDS);
    // The timer can outlast the animal, and a body must not be put back to Idle.
    if (!Dead()) SetCowardState(CowardState::Idle);
}

} // namespace Fernwick::Game
