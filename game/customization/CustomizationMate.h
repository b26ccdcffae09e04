#pragma once
// Gives another deer (a free potential mate, or a family member) the looks of its record:
// skin, antlers or none, map icon and size. A free mate is always of the other sex.
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "game/skills/SkillData.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
class SpriteRenderer;
} // namespace engine

namespace Fernwick::Menu::Customization {

class CustomizationMate : public engine::Component {
public:
    Skills::SkillData::CharacterPtr character;
    engine::SkinnedMeshRenderer* charRenderer = nullptr;
    engine::GameObject* antlersObj = nullptr;
    engine::SpriteRenderer* mapSprite = nullptr;
    engine::Sprite maleMapSprite;
    engine::Sprite femaleMapSprite;
    // Grown sizes (uniform scale) of a male and a female; the family's growth sets them.
    float maleMaxScale = 1;
    float femaleMaxScale = 1;

    void Setup(const Skills::SkillData::CharacterPtr& charact);
    void OnEnable() override;

private:
    void ShowSex(Skills::SkillData::Gender gender);
};

} // namespace Fernwick::Menu::Customization
