#pragma once
// The hat shop: the hat under view is created on the deer's head.
#include "game/customization/CustomizationDressController.h"

namespace engine {
class Transform;
}

namespace Fernwick::Menu::Customization {

class CustomizationHatController : public CustomizationDressController {
public:
    engine::Transform* playerHead = nullptr;

    void InstantiateDress(int dressNumber) override;

protected:
    std::vector<Dress>* List() const override { return data ? &data->hats : nullptr; }
    int32_t* CurrentIndex() const override { return data ? &data->hatCurrentIndex : nullptr; }
    void PurchaseEnding() override;
};

} // namespace Fernwick::Menu::Customization
