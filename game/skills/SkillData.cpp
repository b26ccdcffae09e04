/*
 * Turns experience into levels and skill points, spends those points on skills, and finds or trims
 * the family's records by type. AddXp and AddSkillPoint change their fields before they raise an
 * event, so a listener reads finished values. The queries walk the shared list, skip null entries
 * and hand out the same records the list holds.
 */
#include "game/skills/SkillData.h"

#include <algorithm>
#include <limits>

#include "game/skills/ExperienceTable.h"

namespace Fernwick::Skills {

SkillData::CharacterSkills::CharacterSkills(std::string name_, CharType type, Gender gender_)
    : charType(type), gender(gender_), name(std::move(name_)) {}

int32_t SkillData::CharacterSkills::NeedXpForLevelUp() const {
    return ExperienceTable::Current().NeedXpForLevelUp(level);
}

void SkillData::CharacterSkills::AddXp(int32_t xp) {
    if (xp <= 0) return;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Summed in 64 bits and capped, so a large gain can't overflow. With 90 experience, a need of
    // 100 and 250 added, the sum is 340: the level rises by one and 240 stays.
    currentXp = static_cast<int32_t>(std::min<int64_t>(int64_t{currentXp} + xp, kMax));
    // One level per call: the level-up menu answers each LevelChanged once; what is left
    // above the next need stays and gives the next level at the next call.
    if (const int32_t need = NeedXpForLevelUp(); currentXp >= need && level < kMax) {
        currentXp -= need;
        ++level;
        if (skillPointsAvailable < kMax) ++skillPointsAvailable;
        LevelChanged.Raise(level);
    }
    XpChanged.Raise();
}

void SkillData::CharacterSkills::AddSkillPoint(Skill skill) {
    if (skillPointsAvailable <= 0) return;
    switch (skill) {
        case Skill::Attack: ++skillAttackPoints; break;
        case Skill::Energy: ++skillEnergyPoints; break;
        case Skill::Life: ++skillLifePoints; break;
        default: return;  // not a skill: keep the point
    }
    --skillPointsAvailable;
    SkillPointsChanged.Raise();
}

const std::vector<int32_t>& SkillData::LevelXpTable() { return ExperienceTable::Current().levelXpTable; }

std::vector<SkillData::CharacterPtr> SkillData::GetCharsOfType(CharType type) const {
    std::vector<CharacterPtr> out;
    for (const auto& c : characters)
        if (c && c->charType == type) out.push_back(c);
    return out;
}

SkillData::CharacterPtr SkillData::GetPlayerStats() const {
    for (const auto& c : characters)
        if (c && c->charType == CharType::Player) return c;
    return nullptr;
}

bool SkillData::HasNoCosort() const {
    return std::none_of(characters.begin(), characters.end(),
                        [](const CharacterPtr& c) { return c && c->charType == CharType::Consort; });
}

// CharacterSkills has no assignment operator, so records can't be erased in place; the kept ones
// are copied into a new vector instead. Of six babies the last two are left out, and the order of
// the rest holds.
std::vector<std::string> SkillData::KeepFamilyLimits(std::vector<CharacterSkills>& records) {
    int players = 0, consorts = 0, babies = 0;
    std::vector<CharacterSkills> kept;
    std::vector<std::string> leftOut;
    kept.reserve(records.size());
    for (const auto& c : records) {
        int& count = c.charType == CharType::Player ? players : c.charType == CharType::Consort ? consorts : babies;
        if (count >= (c.charType == CharType::Baby ? MAX_BABIES : 1)) {
            leftOut.push_back(c.Name());
            continue;
        }
        ++count;
        kept.push_back(c);
    }
    records = std::move(kept);
    return leftOut;
}

// The subscribers go first, so neither the clearing nor the refilling reaches a listener of the
// old list.
void SkillData::ReplaceCharacters(std::vector<CharacterPtr> records) {
    characters.Added.Clear();
    characters.Removed.Clear();
    characters.Clear();
    characters.AddRange(records);
}

} // namespace Fernwick::Skills
