#pragma once
// Skill points the way a player earns them: a level each, then the point spent.
#include "game/skills/SkillData.h"

namespace Fernwick::SkillTest {

inline void GivePoints(Skills::SkillData::CharacterSkills& c, Skills::SkillData::Skill skill, int points) {
    for (int i = 0; i < points; ++i) {
        c.AddXp(c.NeedXpForLevelUp());
        c.AddSkillPoint(skill);
    }
}

} // namespace Fernwick::SkillTest
