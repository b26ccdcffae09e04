#pragma once
// Save section of the family's characters: a copy of every skill record, in list order.
#include <vector>

#include "game/data/SaveFormat.h"
#include "game/data/Section.h"
#include "game/skills/SkillData.h"

namespace Fernwick::Skills {

class SkillSaveData : public Fernwick::Data::Section<SkillSaveData> {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Skills.SkillSaveData";
    static constexpr const char* CHARACTER_CLASS_NAME = "Fernwick.Skills.SkillData+CharacterSkills";

    // Copies: data values only, no subscribers.
    std::vector<SkillData::CharacterSkills> characters;

    SkillData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;

    // The new-game player record.
    static SkillData::CharacterPtr NewPlayer();
    bool Repaired() const override { return repaired_; }
    static constexpr bool SKIPS_DAMAGED_ITEMS = true;

    template <class Ar> void Fields(Ar& ar) {
        using Data::SaveFormat;
        ar.List("characters", CHARACTER_CLASS_NAME, characters, [](auto& a, SkillData::CharacterSkills& c) {
            a.Null("LevelChanged", SaveFormat::ACTION_INT_TYPE);
            a.Null("XpChanged", SaveFormat::ACTION_TYPE);
            a.Null("SkillPointsChanged", SaveFormat::ACTION_TYPE);
            a.String("name", c.name);
            a.Int("skillPointsAvailable", c.skillPointsAvailable);
            a.Int("skillLifePoints", c.skillLifePoints);
            a.Int("skillEnergyPoints", c.skillEnergyPoints);
            a.Int("skillAttackPoints", c.skillAttackPoints);
            a.Int("level", c.level);
            a.Int("currentXp", c.currentXp);
            a.Enum("charType", c.charType);
            a.Enum("gender", c.gender);
            a.Int("avatarNum", c.avatarNum);
        });
    }

private:
    bool repaired_ = false;
    // Clamps what a record can hold: levels the experience table can reach, counts ≥ 0,
    // known kinds, an avatar among `avatars` skins.
    static void CheckRanges(SkillData::CharacterSkills& c, size_t index, int32_t maxLevel, int32_t avatars);
};

} // namespace Fernwick::Skills
