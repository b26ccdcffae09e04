#pragma once
// Base of the shop items: whether the player owns it.
namespace Fernwick::Menu::Customization {

class CustomizationItem {
public:
    virtual ~CustomizationItem() = default;

    bool bought = false;
};

} // namespace Fernwick::Menu::Customization
