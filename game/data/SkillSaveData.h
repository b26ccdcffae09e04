#pragma once
// Save section of the family's characters: a copy of every skill record, in list order.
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

    SkillData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;
    const char* ClassName() const override { return CLASS_NAME; }
    engine::nrbf::Value ToRecord() const override;
    bool FromRecord(const engine::nrbf::Value& record, std::string& error) override;
};

} // namespace Fernwick::Skills
