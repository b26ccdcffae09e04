#pragma once
// Adds experience to the player's record or to a given one. Both records are taken from the
// data root when the scene starts.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/skills/SkillData.h"

namespace Fernwick::Skills {

class SkillController : public engine::Component {
public:
    SkillData* skills = nullptr;
    SkillData::CharacterPtr playerSkills;

    void Start() override;

    // On the player's record cached at scene start; nothing when there was none.
    void AddXpToPlayer(int32_t xpPoints);
    void AddXpToCharacter(SkillData::CharacterSkills& character, int32_t xpPoints);
};

} // namespace Fernwick::Skills
