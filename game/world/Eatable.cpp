/*
 * Lists a plant as food while the player is in its trigger and carries out the eating. Trigger
 * events report to the current FoodController, which calls Eaten when the plant is consumed. Eaten
 * requests the action on the player's animal, and PlayEating holds that request until the
 * animation starts, then hands the plant back.
 */
#include "game/world/Eatable.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/Animal.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/world/FoodController.h"
#include "game/world/Spawner.h"

namespace Fernwick::Game {

namespace {
bool IsPlayer(const engine::Collider& other) {
    return other.gameObject().tag().find(Eatable::TAG) != std::string::npos;
}
} // namespace

void Eatable::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto* food = FoodController::Current()) food->FoodFound(this);
}

void Eatable::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto* food = FoodController::Current()) food->FoodLost(this);
}

void Eatable::OnDisable() {
    // A plant taken back to the pool while the deer stands at it must not stay listed as food.
    if (auto* food = FoodController::Current()) food->FoodLost(this);
    StopAllRoutines();
}

void Eatable::Eaten() {
    // The animal linked on the player is preferred, then one on the same object; with neither, the
    // plant goes back without an animation.
    Animal* controller = nullptr;
    if (auto* hub = GameState::instance; hub && hub->player)
        controller = hub->player->playerAnimal ? hub->player->playerAnimal : hub->player->GetComponent<Animal>();
    if (!controller) {
        ReturnToSpawner();
        return;
    }
    // During a jump nothing is requested and the plant stays where it is.
    if (controller->CurrentAnimState().IsTag(controller->jumpTag)) return;
    controller->SetAction(EAT_ACTION);
    // PlayEating needs an active object to run on, so an inactive plant is handed back directly.
    if (gameObject().activeInHierarchy()) StartRoutine(PlayEating(controller));
    else ReturnToSpawner();
}

engine::Routine Eatable::PlayEating(Animal* controller) {
    engine::WeakRef<Animal> alive(controller);
    // The request is repeated each frame until the animator reaches a state with the action tag.
    // If the animal is destroyed meanwhile, the loop ends and the plant is still returned.
    while (alive && !alive->CurrentAnimState().IsTag(alive->actionTag)) {
        alive->Action = true;
        alive->ActionID = EAT_ACTION;
        co_await engine::NextFrame();
    }
    // Withdrawing the request once the action has begun keeps it from being asked for again.
    if (alive) {
        alive->Action = false;
        alive->ActionID = -1;
    }
    ReturnToSpawner();
}

void Eatable::ReturnToSpawner() {
    if (spawner) {
        spawner->ReturnInPull(this);
        return;
    }
    engine::Log::Warning(gameObject().name() + ": plant has no spawner to go back to; switched off");
    gameObject().SetActive(false);
}

} // namespace Fernwick::Game
