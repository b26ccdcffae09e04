#pragma once
// Save section of the family's characters: a copy of every skill record, in list order.
// Reading keeps what it can: a damaged record, or one beyond what a family holds (one player,
// one mate, MAX_BABIES babies), is left out with a log line, and a player record is added
// when none survives, so the player's progress and the rest of the family still load.
#include <vector>

#include "game/data/ISavable.h"
#include "game/skills/SkillData.h"

namespace Fernwick::Skills {

class SkillSaveData : public Fernwick::Data::ISavable {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Skills.SkillSaveData";
    static constexpr const char* CHARACTER_CLASS_NAME = "Fernwick.Skills.SkillData+CharacterSkills";

    // Copies: data values only, no subscribers.
    std::vector<SkillData::CharacterSkills> characters;
    // The last FromRecord left records out or changed values (the file is worth keeping).
    bool repaired = false;

    SkillData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;
    const char* ClassName() const override { return CLASS_NAME; }
    engine::nrbf::Value ToRecord() const override;
    bool FromRecord(const engine::nrbf::Value& record, std::string& error) override;
    bool Repaired() const override { return repaired; }

private:
    void Drop(const std::string& why);
    void KeepFamilyLimits();
};

} // namespace Fernwick::Skills
