/*
 * Shows the sign under view by switching an overlay object on and giving its renderer the entry's
 * material. The two static overlay steps keep no state, so the spots shop can call them with its
 * own list and objects.
 */
#include "game/customization/CustomizationMagicSignsController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Fernwick::Menu::Customization {

void CustomizationMagicSignsController::HideOverlay(engine::Transform* overlay) {
    if (overlay) overlay->gameObject().SetActive(false);
}

void CustomizationMagicSignsController::ShowOverlay(const std::vector<Dress>& list, int n, engine::Transform* overlay,
                                                    engine::SkinnedMeshRenderer* renderer) {
    // Hiding first means that an index outside the list, or an entry without a material, leaves
    // the overlay off instead of showing the previous sign.
    HideOverlay(overlay);
    if (n < 0 || size_t(n) >= list.size() || !list[size_t(n)].material) return;
    if (overlay) overlay->gameObject().SetActive(true);
    // The renderer gets a fresh copy, so changes made to it there leave the entry's own material
    // alone.
    if (renderer) renderer->SetSharedMaterial(std::make_shared<engine::Material>(*list[size_t(n)].material));
}

void CustomizationMagicSignsController::InstantiateDress(int n) {
    if (data) ShowOverlay(data->magic, n, magicTransform, magicRenderer);
}

void CustomizationMagicSignsController::Create() {
    CustomizationDressController::Create();
    // The sign shows again when the menu opens (Refresh) or the deer is dressed.
    HideOverlay(magicTransform);
}

void CustomizationMagicSignsController::PurchaseEnding() {
    // The save is asked for before the event, so what listeners change afterwards is not covered
    // by it.
    SaveGame();
    Bought.Raise();
}

} // namespace Fernwick::Menu::Customization
