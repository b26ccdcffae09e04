/*
 * Puts the hat under view on the deer's head and finishes a hat purchase for the buying steps
 * shared in the base class.
 */
#include "game/customization/CustomizationHatController.h"

#include "game/core/GameState.h"
#include "game/customization/PlayerCustomization.h"

namespace Fernwick::Menu::Customization {

void CustomizationHatController::InstantiateDress(int n) {
    if (data) PlayerCustomization::PutOnHat(data->hats, n, playerHead, instantiatedDress);
}

void CustomizationHatController::PurchaseEnding() {
    Bought.Raise();
    if (Game::GameState::instance) Game::GameState::instance->HatBeenBought();
    // Saving comes last, so anything the listeners or HatBeenBought change in the saved data goes
    // into this save too.
    SaveGame();
}

} // namespace Fernwick::Menu::Customization
