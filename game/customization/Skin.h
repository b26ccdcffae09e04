#pragma once
// A body texture; family members own skins separately from the player.
#include <memory>

#include "engine/ui/Sprite.h"
#include "game/customization/CustomizationItem.h"

namespace engine {
class Texture2D;
}

namespace Fernwick::Menu::Customization {

class Skin : public CustomizationItem {
public:
    bool babyBought = false;
    // The body texture; pixel (32, 0) is the antler colour of a male wearing it.
    std::shared_ptr<engine::Texture2D> playerSkin;
    // The skin on a male and on a female, for the family's skin lists.
    engine::Sprite skinSpriteMale;
    engine::Sprite skinSpriteFemale;
};

} // namespace Fernwick::Menu::Customization
