#include "game/data/SkillSaveData.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveFormat.h"

namespace Fernwick::Skills {

using CharacterSkills = SkillData::CharacterSkills;

SkillData* SkillSaveData::Data() const {
    auto* root = Fernwick::Data::GameData::Instance();
    return root ? root->skillData.get() : nullptr;
}

void SkillSaveData::Save() {
    auto* d = Data();
    if (!d) return;
    characters.clear();
    characters.reserve(d->characters.size());
    for (const auto& c : d->characters)
        if (c) characters.emplace_back(*c);
}

void SkillSaveData::Load() {
    auto* d = Data();
    if (!d) return;
    std::vector<SkillData::CharacterPtr> records;
    records.reserve(characters.size());
    for (const auto& c : characters) records.push_back(std::make_shared<CharacterSkills>(c));
    d->ReplaceCharacters(std::move(records));
}

void SkillSaveData::LoadDefault() {
    auto* d = Data();
    if (!d) return;
    d->ReplaceCharacters({});
    d->characters.Add(std::make_shared<CharacterSkills>("Player", SkillData::CharType::Player, SkillData::Gender::Male));
}

engine::nrbf::Value SkillSaveData::ToRecord() const {
    using engine::nrbf::ClassBuilder;
    using engine::nrbf::TypeInfo;
    const auto& lib = Fernwick::Data::SaveFormat::Library();
    std::vector<engine::nrbf::Value> records;
    records.reserve(characters.size());
    for (const auto& c : characters)
        records.push_back(ClassBuilder(CHARACTER_CLASS_NAME, lib)
                              .Null("LevelChanged", TypeInfo::SystemClass(Fernwick::Data::SaveFormat::ACTION_INT_TYPE))
                              .Null("XpChanged", TypeInfo::SystemClass(Fernwick::Data::SaveFormat::ACTION_TYPE))
                              .Null("SkillPointsChanged", TypeInfo::SystemClass(Fernwick::Data::SaveFormat::ACTION_TYPE))
                              .String("name", c.name)
                              .Int32("skillPointsAvailable", c.skillPointsAvailable)
                              .Int32("skillLifePoints", c.skillLifePoints)
                              .Int32("skillEnergyPoints", c.skillEnergyPoints)
                              .Int32("skillAttackPoints", c.skillAttackPoints)
                              .Int32("level", c.level)
                              .Int32("currentXp", c.currentXp)
                              .Int32("charType", static_cast<int32_t>(c.charType))
                              .Int32("gender", static_cast<int32_t>(c.gender))
                              .Int32("avatarNum", c.avatarNum)
                              .Build());
    return ClassBuilder(CLASS_NAME, lib).List("characters", CHARACTER_CLASS_NAME, lib, std::move(records)).Build();
}

bool SkillSaveData::FromRecord(const engine::nrbf::Value& record, std::string& error) {
    Fernwick::Data::RecordReader r(record, CLASS_NAME);
    std::vector<engine::nrbf::Value> stored;
    r.List("characters", stored);
    characters.clear();
    repaired = false;
    if (!r.Ok()) {
        error = r.Error();
        return false;
    }
    // One damaged record costs that record only: the rest of the family and the player's own
    // progress still load.
    characters.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        Fernwick::Data::RecordReader e(stored[i], CHARACTER_CLASS_NAME);
        CharacterSkills c;
        int32_t charType = 0, gender = 0;
        e.String("name", c.name);
        e.Int("skillPointsAvailable", c.skillPointsAvailable);
        e.Int("skillLifePoints", c.skillLifePoints);
        e.Int("skillEnergyPoints", c.skillEnergyPoints);
        e.Int("skillAttackPoints", c.skillAttackPoints);
        e.Int("level", c.level);
        e.Int("currentXp", c.currentXp);
        e.Int("charType", charType);
        e.Int("gender", gender);
        e.Int("avatarNum", c.avatarNum);
        if (!e.Ok()) {
            Drop("characters[" + std::to_string(i) + "] is damaged (" + e.Error() + ")");
            continue;
        }
        if (charType < 0 || charType > static_cast<int32_t>(SkillData::CharType::Baby)) {
            Drop("characters[" + std::to_string(i) + "] \"" + c.name + "\" has unknown type " + std::to_string(charType));
            continue;
        }
        c.charType = static_cast<SkillData::CharType>(charType);
        if (gender != static_cast<int32_t>(SkillData::Gender::Male) && gender != static_cast<int32_t>(SkillData::Gender::Female)) {
            engine::Log::Warning("Save file: character \"" + c.name + "\" has unknown gender " + std::to_string(gender) +
                                 "; using male");
            gender = static_cast<int32_t>(SkillData::Gender::Male);
            repaired = true;
        }
        c.gender = static_cast<SkillData::Gender>(gender);
        if (c.level < 1) {
            // Experience tables start at level 1.
            engine::Log::Warning("Save file: character \"" + c.name + "\" has level " + std::to_string(c.level) +
                                 "; using 1");
            c.level = 1;
            repaired = true;
        }
        characters.push_back(std::move(c));
    }
    KeepFamilyLimits();
    error.clear();
    return true;
}

void SkillSaveData::Drop(const std::string& why) {
    engine::Log::Warning("Save file: " + why + "; that character is left out");
    repaired = true;
}

void SkillSaveData::KeepFamilyLimits() {
    for (const auto& name : SkillData::KeepFamilyLimits(characters))
        Drop("character \"" + name + "\" is one more than the family can hold");
    const bool hasPlayer = std::any_of(characters.begin(), characters.end(),
                                       [](const CharacterSkills& c) { return c.charType == SkillData::CharType::Player; });
    if (hasPlayer) return;
    engine::Log::Warning("Save file: no player character among the stored ones; a new one is added first");
    std::vector<CharacterSkills> withPlayer;
    withPlayer.emplace_back("Player", SkillData::CharType::Player, SkillData::Gender::Male);
    for (const auto& c : characters) withPlayer.push_back(c);
    characters = std::move(withPlayer);
    repaired = true;
}

} // namespace Fernwick::Skills
