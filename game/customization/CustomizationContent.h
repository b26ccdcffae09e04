#pragma once
// The shop's item lists from content/customization/customization.json: skins by their four
// colours, hats by template name, antlers by object name, spots and magic signs by pattern
// and colour. A broken entry keeps its place (positions are save identities) with a look
// that does no harm and a price nobody pays; a broken file gives the built-in lists.
#include <memory>
#include <string_view>

#include "game/customization/CustomizationData.h"

namespace Fernwick::Menu::Customization {

class CustomizationContent {
public:
    static constexpr const char* CONTENT_PATH = "customization/customization.json";
    // What a broken entry costs: more coins than a player can hold in practice.
    static constexpr int32_t UNBUYABLE_PRICE = 1000000;

    static std::unique_ptr<CustomizationData> Load();
    static std::unique_ptr<CustomizationData> Parse(std::string_view json, std::string_view file);
    // One item of each list: the looks a new game needs (first skin, no hat, three antler
    // choices, no spots, no magic sign).
    static std::unique_ptr<CustomizationData> BuiltIn();
};

} // namespace Fernwick::Menu::Customization
