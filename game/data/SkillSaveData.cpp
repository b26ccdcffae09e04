/*
 * Copies the family's skill records between the live SkillData and the plain list that the save
 * stream reads and writes. Save takes the copies. Load goes the other way in stages: it drops
 * characters of unknown kind and those beyond the family's limits, brings the remaining values
 * into range, adds a player when none is left, and only then replaces the live list in one call.
 * Leaving out or adding a record sets repaired_. Without a GameData root neither direction does
 * anything.
 */
#include "game/data/SkillSaveData.h"

#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/FontAtlas.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/data/GameData.h"
#include "game/skills/ExperienceTable.h"

namespace Fernwick::Skills {

using CharacterSkills = SkillData::CharacterSkills;

SkillData* SkillSaveData::Data() const {
    auto* root = Fernwick::Data::GameData::Instance();
    return root ? root->skillData.get() : nullptr;
}

// Empty entries in the live list are skipped, so a position here can differ from the position
// there.
void SkillSaveData::Save() {
    auto* d = Data();
    if (!d) return;
    characters.clear();
    characters.reserve(d->characters.size());
    for (const auto& c : d->characters)
        if (c) characters.emplace_back(*c);
}

namespace {

// The level a character reaches with all the experience a 32-bit count holds: no saved
// level can honestly be higher.
int32_t HighestReachableLevel() {
    int64_t total = 0;
    int32_t level = 1;
    for (; level < std::numeric_limits<int32_t>::max(); ++level) {
        // The sum is 64-bit so that it can pass the 32-bit maximum and be noticed instead of
        // overflowing. If every step cost 1,000,000,000, the totals at levels 1 and 2 would still
        // fit, the third would reach 3,000,000,000, and the loop would stop with level 3 as the
        // highest.
        total += ExperienceTable::Current().NeedXpForLevelUp(level);
        if (total > std::numeric_limits<int32_t>::max()) break;
    }
    return level;
}

// What of a stored name the game can show: the printable characters of its valid UTF-8, no
// more than the name window takes (a damaged or edited file can hold anything).
std::string ShowableName(std::string_view name) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < name.size() && count < Menu::Customization::CustomizationSexAndName::NAME_CHARACTER_LIMIT;) {
        const size_t start = i;
        const char32_t cp = engine::NextCodePoint(name, i);
        // Drops the decoder's replacement character and the control ranges, DEL included. Skipped
        // characters do not count towards the limit: "A", a tab and "B" give "AB" with a count of
        // 2.
        if (cp == 0xFFFD || cp < 0x20 || (cp >= 0x7f && cp < 0xa0)) continue;
        out.append(name.substr(start, i - start));
        ++count;
    }
    return out;
}

} // namespace

// Changes the record in place. A value brought into range or a shortened name does not set
// repaired_.
void SkillSaveData::CheckRanges(CharacterSkills& c, size_t index, int32_t maxLevel, int32_t avatars) {
    using Fernwick::Data::ISavable;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::string who = "characters[" + std::to_string(index) + "].";
    c.level = ISavable::InRange(c.level, 1, maxLevel, who + "level");
    c.currentXp = ISavable::InRange(c.currentXp, 0, kMax, who + "currentXp");
    c.skillPointsAvailable = ISavable::InRange(c.skillPointsAvailable, 0, kMax, who + "skillPointsAvailable");
    c.skillLifePoints = ISavable::InRange(c.skillLifePoints, 0, kMax, who + "skillLifePoints");
    c.skillEnergyPoints = ISavable::InRange(c.skillEnergyPoints, 0, kMax, who + "skillEnergyPoints");
    c.skillAttackPoints = ISavable::InRange(c.skillAttackPoints, 0, kMax, who + "skillAttackPoints");
    // Load has already left out unknown kinds, so its records pass this check unchanged.
    c.charType = static_cast<SkillData::CharType>(ISavable::InRange(
        static_cast<int32_t>(c.charType), 0, static_cast<int32_t>(SkillData::CharType::Baby), who + "charType"));
    c.gender = static_cast<SkillData::Gender>(ISavable::InRange(
        static_cast<int32_t>(c.gender), 0, static_cast<int32_t>(SkillData::Gender::Female), who + "gender"));
    // With no skins known the upper bound would be -1, so the stored number is then left alone.
    // Five skins allow 0 to 4.
    if (avatars > 0) c.avatarNum = ISavable::InRange(c.avatarNum, 0, avatars - 1, who + "avatarNum");
    if (std::string shown = ShowableName(c.Name()); shown != c.Name()) {
        engine::Log::Warning("Save file: " + who + "name of " + std::to_string(c.Name().size()) +
                             " bytes has broken or unprintable characters or is too long; using \"" + shown + "\"");
        c.SetName(std::move(shown));
    }
}

void SkillSaveData::Load() {
    auto* d = Data();
    if (!d) return;
    // Not checked for null, because Data() gives a pointer only when this root exists.
    auto* root = Fernwick::Data::GameData::Instance();
    const int32_t avatars = root->customiztionData ? static_cast<int32_t>(root->customiztionData->skins.size()) : 0;
    const int32_t maxLevel = HighestReachableLevel();
    // A record of a kind the game does not know is left out rather than guessed at, and the
    // family keeps its limits (one player, one mate, four babies): extra records are dropped.
    repaired_ = !skippedItems_.empty();
    for (const auto& why : skippedItems_) engine::Log::Warning("Save file: " + why + "; that character is left out");
    std::vector<CharacterSkills> known;
    known.reserve(characters.size());
    for (size_t i = 0; i < characters.size(); ++i) {
        const auto type = static_cast<int32_t>(characters[i].charType);
        if (type < 0 || type > static_cast<int32_t>(SkillData::CharType::Baby)) {
            engine::Log::Warning("Save file: characters[" + std::to_string(i) + "] \"" + characters[i].name +
                                 "\" has unknown type " + std::to_string(type) + "; left out");
            repaired_ = true;
            continue;
        }
        known.push_back(characters[i]);
    }
    // Runs after the unknown kinds are gone, so they take no part in the family's limits.
    for (const auto& name : SkillData::KeepFamilyLimits(known)) {
        engine::Log::Warning("Save file: character \"" + name + "\" is beyond the family's limits; left out");
        repaired_ = true;
    }
    std::vector<SkillData::CharacterPtr> records;
    // One place more than the known records, for the player that may have to be added below.
    records.reserve(known.size() + 1);
    bool player = false;
    for (size_t i = 0; i < known.size(); ++i) {
        auto c = std::make_shared<CharacterSkills>(known[i]);
        CheckRanges(*c, i, maxLevel, avatars);
        player = player || c->charType == SkillData::CharType::Player;
        records.push_back(std::move(c));
    }
    if (!player) {
        // Everything else reads the player's record; without one all experience would be
        // dropped at the next save.
        engine::Log::Warning("Save file: the character list has no player record; the player starts again at level 1");
        records.insert(records.begin(), NewPlayer());
        repaired_ = true;
    }
    // The live list stays untouched until every record has been checked.
    d->ReplaceCharacters(std::move(records));
}

SkillData::CharacterPtr SkillSaveData::NewPlayer() {
    return std::make_shared<CharacterSkills>("Player", SkillData::CharType::Player, SkillData::Gender::Male);
}

void SkillSaveData::LoadDefault() {
    auto* d = Data();
    if (!d) return;
    d->ReplaceCharacters({});
    d->characters.Add(NewPlayer());
}



} // namespace Fernwick::Skills
