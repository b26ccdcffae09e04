#pragma once
// The magic-sign shop: the magic-sign overlay wears the sign under view.
#include "game/customization/CustomizationDressController.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

namespace Fernwick::Menu::Customization {

class CustomizationMagicSignsController : public CustomizationDressController {
public:
    engine::Transform* magicTransform = nullptr;
    engine::SkinnedMeshRenderer* magicRenderer = nullptr;

    void InstantiateDress(int dressNumber) override;

    // The overlay shop step shared with the spots: hide the overlay object, then show it in
    // a copy of the entry's material when the entry has one.
    static void ShowOverlay(const std::vector<Dress>& list, int n, engine::Transform* overlay,
                            engine::SkinnedMeshRenderer* renderer);
    static void HideOverlay(engine::Transform* overlay);

protected:
    std::vector<Dress>* List() const override { return data ? &data->magic : nullptr; }
    int32_t* CurrentIndex() const override { return data ? &data->magicCurrentIndex : nullptr; }
    void PurchaseEnding() override;
    void Create() override;
};

} // namespace Fernwick::Menu::Customization
