#pragma once
// A body texture; family members own skins separately from the player.
#include "game/customization/CustomizationItem.h"

namespace Fernwick::Menu::Customization {

class Skin : public CustomizationItem {
public:
    bool babyBought = false;
};

} // namespace Fernwick::Menu::Customization
