/*
 * Offers a body as food when two conditions meet in either order: the animal is dead and the
 * player is inside the trigger. Whichever event comes second lists it with the FoodController, and
 * leaving or disabling takes it off.
 */
#include "game/world/EatableBot.h"

#include "engine/physics/Collider.h"
#include "game/world/AnimalBot.h"
#include "game/world/FoodController.h"

namespace Fernwick::Game {

namespace {
bool IsPlayer(const engine::Collider& other) {
    return other.gameObject().tag().find(EatableBot::TAG) != std::string::npos;
}
} // namespace

// A player already standing inside causes no new enter event, so death itself has to list the
// body.
void EatableBot::Dead() {
    dead = true;
    if (playerInTrigger)
        if (auto* food = FoodController::Current()) food->FoodFound(this);
}

void EatableBot::Eaten() {
    if (anBot) anBot->Eaten();
    else if (cowBot) cowBot->Eaten();
    else if (peBot) peBot->Eaten();
}

void EatableBot::OnEnable() {
    dead = false;
    playerInTrigger = false;
}

void EatableBot::OnDisable() {
    // No flag check is needed, since FoodLost ignores an entry that is not listed.
    if (auto* food = FoodController::Current()) food->FoodLost(this);
    playerInTrigger = false;
}

void EatableBot::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    playerInTrigger = true;
    if (dead)
        if (auto* food = FoodController::Current()) food->FoodFound(this);
}

void EatableBot::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    playerInTrigger = false;
    if (dead)
        if (auto* food = FoodController::Current()) food->FoodLost(this);
}

} // namespace Fernwick::Game
