/*
 * Passes experience on to skill records; AddXpToPlayer has an effect only once Start has looked up
 * the player's record, while AddXpToCharacter works on the record it is given.
 */
#include "game/skills/SkillController.h"

#include "game/data/GameData.h"

namespace Fernwick::Skills {

void SkillController::Start() {
    auto* root = Data::GameData::Instance();
    skills = root ? root->skillData.get() : nullptr;
    playerSkills = skills ? skills->GetPlayerStats() : nullptr;
}

void SkillController::AddXpToPlayer(int32_t xpPoints) {
    if (playerSkills) playerSkills->AddXp(xpPoints);
}

void SkillController::AddXpToCharacter(SkillData::CharacterSkills& character, int32_t xpPoints) {
    character.AddXp(xpPoints);
}

} // namespace Fernwick::Skills
