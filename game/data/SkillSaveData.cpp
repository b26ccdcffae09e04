#include "game/data/SkillSaveData.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/data/GameData.h"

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



} // namespace Fernwick::Skills
