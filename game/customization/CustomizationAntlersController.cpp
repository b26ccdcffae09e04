/*
 * Fills in the antlers part of the shared shop steps: showing the chosen entry's object, and
 * announcing and saving a finished purchase.
 */
#include "game/customization/CustomizationAntlersController.h"

#include "game/customization/PlayerCustomization.h"

namespace Fernwick::Menu::Customization {

void CustomizationAntlersController::InstantiateDress(int n) {
    if (data) PlayerCustomization::InstantiateAntlers(data->antlers, n, antlersObjects);
}

void CustomizationAntlersController::PurchaseEnding() {
    Bought.Raise();
    SaveGame();
}

} // namespace Fernwick::Menu::Customization
