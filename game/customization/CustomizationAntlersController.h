#pragma once
// The antlers shop: shows the antlers object of the entry under view.
#include "game/customization/CustomizationDressController.h"

namespace Fernwick::Menu::Customization {

class CustomizationAntlersController : public CustomizationDressController {
public:
    std::vector<engine::GameObject*> antlersObjects;

    void InstantiateDress(int dressNumber) override;
    int ForceRedrawDress() { return ChangeDress(currentIndexDress); }

protected:
    std::vector<Dress>* List() const override { return data ? &data->antlers : nullptr; }
    int32_t* CurrentIndex() const override { return data ? &data->antlersCurrentIndex : nullptr; }
    void PurchaseEnding() override;
};

} // namespace Fernwick::Menu::Customization
