#pragma once
// A magic sign, hat, spot pattern or antlers set.
#include "game/customization/CustomizationItem.h"

namespace Fernwick::Menu::Customization {

class Dress : public CustomizationItem {};

} // namespace Fernwick::Menu::Customization
