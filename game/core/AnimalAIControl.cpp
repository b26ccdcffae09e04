/*
 * Keeps a navigation agent heading for a target that may move, and hands the agent's velocity to
 * the locomotion controller for as long as this component is enabled.
 */
#include "game/core/AnimalAIControl.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/Animal.h"

namespace Fernwick::Game {

void AnimalAIControl::Awake() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (!animal) animal = GetComponent<Animal>();
}

void AnimalAIControl::OnEnable() {
    if (animal) animal->externalMovement = true;
}

void AnimalAIControl::OnDisable() {
    if (animal) {
        animal->externalMovement = false;
        animal->externalVelocity = engine::Vec3(0);
    }
}

void AnimalAIControl::SetTarget(engine::Transform* target) {
    target_ = target ? &target->gameObject() : nullptr;
    // A goal this far away makes the next Update ask for a path, even for the same target.
    lastGoal_ = engine::Vec3(1e9f);
}

engine::Transform* AnimalAIControl::target() const {
    engine::GameObject* t = target_.Get();
    return t ? &t->transform() : nullptr;
}

void AnimalAIControl::Update() {
    if (animal) animal->externalVelocity = agent ? agent->velocity() : engine::Vec3(0);
    engine::Transform* t = target();
    if (!t || !agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return;
    engine::Vec3 goal = t->position();
    if (glm::length(goal - lastGoal_) < repathDistance) return;
    // Remembered only on success, so a refused destination is tried again next frame.
    if (agent->SetDestination(goal)) lastGoal_ = goal;
}

} // namespace Fernwick::Game
