#pragma once
// A magic sign, hat, spot pattern or antlers set.
#include <string>

#include "engine/render/Material.h"
#include "game/customization/CustomizationItem.h"

namespace Fernwick::Menu::Customization {

class Dress : public CustomizationItem {
public:
    // Antlers: the name of the antlers object to show ("" = none).
    std::string dressName;
    // The item's look; magic signs and spots without one mean "no overlay". Never changed
    // in place: whoever applies it wears a copy.
    engine::MaterialPtr material;
    // Hats: the template to create on the head ("" = no hat).
    std::string obj;
};

} // namespace Fernwick::Menu::Customization
