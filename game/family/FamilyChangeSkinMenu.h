#pragma once
// The skin menu of one family member: every skin of the list, bought once with coins for the
// whole family and then chosen freely.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/skills/SkillData.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Fernwick::Family {

class FamilyInfoController;
class FamilySkin;

class FamilyChangeSkinMenu : public engine::Component {
public:
    static constexpr const char* ENTRY_TEMPLATE = "FamilySkin";

    engine::GameObject* familyGameobject = nullptr;  // the family screen's root
    std::string familySkinElementPrefab = ENTRY_TEMPLATE;
    engine::Transform* container = nullptr;
    FamilyInfoController* info = nullptr;
    std::vector<engine::WeakRef<FamilySkin>> familyElements;
    Skills::SkillData::CharacterPtr character;  // the member whose skins are shown

    // Shows the entries for that member (only while the family screen is open).
    void OpenFor(Skills::SkillData::CharacterPtr character);
    void ChangedSkin(const Skills::SkillData::CharacterPtr& character);
    // Saves the game.
    void Save();
};

} // namespace Fernwick::Family
