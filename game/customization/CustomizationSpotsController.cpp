/*
 * Shows the spots under view on their own overlay with the steps of the magic-sign shop, passing
 * the spots list and transform.
 */
#include "game/customization/CustomizationSpotsController.h"

#include "game/customization/CustomizationMagicSignsController.h"

namespace Fernwick::Menu::Customization {

void CustomizationSpotsController::InstantiateDress(int n) {
    if (data) CustomizationMagicSignsController::ShowOverlay(data->spots, n, spotsTransform, magicRenderer);
}

void CustomizationSpotsController::Create() {
    // Hidden before the base step, the reverse of the magic-sign shop, so an overlay shown by that
    // step stays visible.
    CustomizationMagicSignsController::HideOverlay(spotsTransform);
    CustomizationDressController::Create();
}

void CustomizationSpotsController::PurchaseEnding() {
    SaveGame();
    Bought.Raise();
}

} // namespace Fernwick::Menu::Customization
