#pragma once
// The family's characters (the player's deer, its consort, its babies): one skill record each,
// with level, experience and skill points. The records are shared (the HUD, the level-up menu
// and the family screen hold the same record the list holds), hence the shared pointers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/utils/ObservableList.h"

namespace Fernwick::Skills {

class SkillSaveData;

class SkillData {
public:
    enum class Skill : int32_t { Life = 0, Energy = 1, Attack = 2 };
    enum class CharType : int32_t { Player = 0, Consort = 1, Baby = 2 };
    enum class Gender : int32_t { Male = 0, Female = 1 };

    // The shipped experience table's length (the table itself is content: ExperienceTable).
    static constexpr int MAX_LEVEL_DETERMINED_IN_TABLE = 20;
    // A family holds the player, one mate and at most this many babies.
    static constexpr int MAX_BABIES = 4;

    class CharacterSkills {
    public:
        engine::Event<int> LevelChanged;
        engine::Event<> XpChanged;
        engine::Event<> SkillPointsChanged;

        CharType charType = CharType::Player;
        Gender gender = Gender::Male;
        // Index of the character's skin in the customization skin list.
        int32_t avatarNum = 0;

        CharacterSkills() = default;
        // Level 1, no experience, no points, avatar 0.
        CharacterSkills(std::string name, CharType type, Gender gender);
        // Copies every data field; the copy has no subscribers.
        CharacterSkills(const CharacterSkills& other) = default;
        CharacterSkills& operator=(const CharacterSkills&) = delete;

        const std::string& Name() const { return name; }
        void SetName(std::string value) { name = std::move(value); }
        int32_t SkillPointsAvailable() const { return skillPointsAvailable; }
        int32_t LifeSkillPoints() const { return skillLifePoints; }
        int32_t EnergySkillPoints() const { return skillEnergyPoints; }
        int32_t AttackSkillPoints() const { return skillAttackPoints; }
        int32_t Level() const { return level; }
        int32_t CurrentXp() const { return currentXp; }
        // Experience needed to leave the current level (always ≥ 1).
        int32_t NeedXpForLevelUp() const;

        // Adds experience; every level it completes raises the level by one, gives one skill
        // point and raises LevelChanged(new level); then XpChanged. Nothing for xp ≤ 0.
        void AddXp(int32_t xp);
        // Spends one available point on a skill; nothing without points.
        void AddSkillPoint(Skill skill);

    private:
        friend class Fernwick::Skills::SkillSaveData;

        std::string name;
        int32_t skillPointsAvailable = 0;
        int32_t skillLifePoints = 0;
        int32_t skillEnergyPoints = 0;
        int32_t skillAttackPoints = 0;
        int32_t level = 1;
        int32_t currentXp = 0;
    };

    using CharacterPtr = std::shared_ptr<CharacterSkills>;

    // Every character; the player's record is normally the first.
    Utils::ObservableList<CharacterPtr> characters;

    // Experience needed to leave each level (the content table in use).
    static const std::vector<int32_t>& LevelXpTable();

    // The records of that type, in list order.
    std::vector<CharacterPtr> GetCharsOfType(CharType type) const;
    // The first Player record, or null.
    CharacterPtr GetPlayerStats() const;
    // True while no Consort record exists (spelled so).
    bool HasNoCosort() const;

    // Keeps what one family holds — the first player, the first mate and the first MAX_BABIES
    // babies, in list order — and returns the names of the records left out.
    static std::vector<std::string> KeepFamilyLimits(std::vector<CharacterSkills>& records);

    // Makes `characters` a new list: the items are replaced by `records` without events and
    // the old list's subscribers are dropped (they subscribe again when their scene starts).
    void ReplaceCharacters(std::vector<CharacterPtr> records);
};

} // namespace Fernwick::Skills
