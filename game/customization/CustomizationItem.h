#pragma once
// Base of the shop items: whether the player owns it, what it costs, and the text key of its
// name in the shop.
#include <cstdint>
#include <string>

namespace Fernwick::Menu::Customization {

class CustomizationItem {
public:
    virtual ~CustomizationItem() = default;

    bool bought = false;
    int32_t price = 0;  // coins
    std::string localizationKey;
};

} // namespace Fernwick::Menu::Customization
