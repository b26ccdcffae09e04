#pragma once
// The spots shop: the spot overlay wears the pattern under view.
#include "game/customization/CustomizationDressController.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

namespace Fernwick::Menu::Customization {

class CustomizationSpotsController : public CustomizationDressController {
public:
    engine::Transform* spotsTransform = nullptr;
    engine::SkinnedMeshRenderer* magicRenderer = nullptr;  // the spot overlay (named so)

    void InstantiateDress(int dressNumber) override;

protected:
    std::vector<Dress>* List() const override { return data ? &data->spots : nullptr; }
    int32_t* CurrentIndex() const override { return data ? &data->spotCurrentIndex : nullptr; }
    void PurchaseEnding() override;
    void Create() override;
};

} // namespace Fernwick::Menu::Customization
