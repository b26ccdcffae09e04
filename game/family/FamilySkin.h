#pragma once
// One entry of a family member's skin menu: the skin's picture, a tick on the member's
// current skin, a choose button once the family owns it, a price and buy button until then.
#include "engine/core/Component.h"
#include "game/skills/SkillData.h"

namespace engine {
class Button;
class Image;
class Text;
}
namespace Fernwick::Menu::Customization {
class Skin;
}

namespace Fernwick::Family {

class FamilyChangeSkinMenu;

class FamilySkin : public engine::Component {
public:
    engine::Image* tick = nullptr;
    engine::Image* avatar = nullptr;
    engine::Button* currentSkinBtn = nullptr;
    engine::Button* buySkinBtn = nullptr;
    engine::Text* priceText = nullptr;

    Skills::SkillData::CharacterPtr character;
    int thisSkinNum = 0;
    FamilyChangeSkinMenu* familyChangeSkinMenu = nullptr;
    Menu::Customization::Skin* skin = nullptr;

    void Setup(int thisSkinNum, Skills::SkillData::CharacterPtr character, FamilyChangeSkinMenu* menu,
               Menu::Customization::Skin* thisSkin, const Menu::Customization::Skin* currentSkin);
    // The buy button: takes the coins and gives the skin to the whole family and this member.
    void Buy();
    // The choose button on an owned skin.
    void Choose();
};

} // namespace Fernwick::Family
