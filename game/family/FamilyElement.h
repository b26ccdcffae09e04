/*
 * Holds the links to a row's widgets and the record they show. FamilyInfoController instantiates
 * the row and calls Setup once with itself and the record; from then on the row passes presses and
 * name edits back to it. Apart from these links the row's only state is one subscription to the
 * record's level.
 */
#pragma once
// One row of the family screen: shows a character's record and wires its buttons to the
// screen. Rebuilt (destroyed and made again) on every change.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/skills/SkillData.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class RawImage;
class Text;
}

namespace Fernwick::Family {

class FamilyInfoController;

class FamilyElement : public engine::Component {
public:
    engine::InputField* nameInput = nullptr;
    engine::RawImage* avatar = nullptr;
    engine::GameObject* maleGameObject = nullptr;
    engine::GameObject* femaleGameObject = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* availableSkillPtsText = nullptr;
    engine::Text* attackSkillPtsText = nullptr;
    engine::Text* energySkillPtsText = nullptr;
    engine::Text* lifeSkillPtsText = nullptr;
    engine::Text* currentLevelText = nullptr;
    engine::Text* xpToGetNextLvlText = nullptr;
    engine::Button* makeBabyBtn = nullptr;
    engine::Button* feedBtn = nullptr;
    engine::Button* addAttackSkillBtn = nullptr;
    engine::Button* addEnergySkillBtn = nullptr;
    engine::Button* addLifeSkillBtn = nullptr;
    engine::Button* changeSkinBtn = nullptr;

    // Both are set by Setup; OnNameEdited does nothing while either is null.
    Skills::SkillData::CharacterPtr character;
    FamilyInfoController* controller = nullptr;

    void Setup(FamilyInfoController* controller, Skills::SkillData::CharacterPtr character);
    void OnDisable() override;

private:
    void OnNameEdited(const std::string& text);
    // Asks the screen for new rows when the level changes; OnDisable resets it.
    engine::Subscription levelChanged_;
};

} // namespace Fernwick::Family
