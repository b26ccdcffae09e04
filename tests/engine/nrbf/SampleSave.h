/*
 * Builds one fixed in-memory object graph, with no file or random input, so each call gives equal
 * content. Small records are made first and then nested: characters go into a list inside their
 * section, achievement records into a plain array inside theirs, and the finished sections into
 * the outer list that is returned. The values follow simple formulas, so a test can work out what
 * to expect at a given index. Section order is part of the contract, because the round-trip test
 * looks sections up by position.
 */
#pragma once

// A graph shaped like the game's full save: a List of the seven sections, four
// characters, 50 achievement records. Used by the round-trip test and the benchmark.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nrbf/Nrbf.h"

namespace engine::nrbf::test {

inline const std::string kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Derives the remaining numbers from the arguments: level 12 gives 11 available skill points and
// 37 * 12 = 444 xp, and gender is the parity of charType. The three event members are null but
// still carry the System.Action type, since a null value alone would not tell the builder what
// type to declare.
inline Value SampleCharacter(const std::string& name, std::int32_t level, std::int32_t charType) {
    const TypeInfo event = TypeInfo::SystemClass("System.Action");
    return ClassBuilder("Fernwick.Skills.SkillData+CharacterSkills", kGameLibrary)
        .Null("LevelChanged", event)
        .Null("XpChanged", event)
        .Null("SkillPointsChanged", event)
        .String("name", name)
        .Int32("skillPointsAvailable", level - 1)
        .Int32("skillLifePoints", 2)
        .Int32("skillEnergyPoints", 1)
        .Int32("skillAttackPoints", 0)
        .Int32("level", level)
        .Int32("currentXp", 37 * level)
        .Int32("charType", charType)
        .Int32("gender", charType % 2)
        .Int32("avatarNum", 0)
        .Build();
}

inline Value SampleSave() {
    const std::string& lib = kGameLibrary;
    std::vector<Value> sections;
    sections.push_back(ClassBuilder("Fernwick.Data.UpgradeSaveData", lib)
                           .Int32Array("currentUpgradeLevel", std::vector<std::int32_t>{1, 0, 3, 2, 0, 1})
                           .Build());
    // Every third flag is set, so 8 of the 24 are true (0, 3, ... 21). The shorter flag arrays
    // below are copies of the front of this one, so none may ask for more than 24 entries; the
    // first 8, for example, hold true at 0, 3 and 6.
    std::vector<bool> bought(24);
    for (std::size_t i = 0; i < bought.size(); ++i) bought[i] = i % 3 == 0;
    const Value phenotype = ClassBuilder("Fernwick.Menu.Customization.CustomizationData+Phenotype", lib)
                                .Int32("belly", 1).Int32("neck", 2).Int32("eyes", 3).Int32("ears", 0)
                                .Int32("face1", 1).Int32("face2", 2).Int32("feet", 0).Int32("tail", 1)
                                .Int32("deerBelly", 2)
                                .Build();
    sections.push_back(ClassBuilder("Fernwick.Data.CustomizationSaveData", lib)
                           .Bool("firstLaunch", false)
                           .Bool("showTutorial", false)
                           .BoolArray("boughtMagic", std::vector<bool>(bought.begin(), bought.begin() + 8))
                           .BoolArray("boughtSkins", bought)
                           .BoolArray("boughtHats", std::vector<bool>(bought.begin(), bought.begin() + 12))
                           .BoolArray("babyBoughtSkins", bought)
                           .BoolArray("boughtSpots", std::vector<bool>(bought.begin(), bought.begin() + 6))
                           .BoolArray("boughtAntlers", std::vector<bool>(bought.begin(), bought.begin() + 10))
                           .Record("phenotype", phenotype)
                           .Int32("magicCurrentIndex", 0).Int32("skinCurrentIndex", 3).Int32("hatCurrentIndex", 1)
                           .Int32("spotsCurrentIndex", 0).Int32("antlersCurrentIndex", 2)
                           .Build());
    // The parentheses matter: they make 20 elements of value 2, where braces would make the two
    // elements 20 and 2.
    sections.push_back(ClassBuilder("Fernwick.Data.Levels.LevelSaveData", lib)
                           .Int32Array("startedLevels", std::vector<std::int32_t>(20, 2))
                           .Build());
    sections.push_back(ClassBuilder("Fernwick.Data.MoneySaveData", lib).Int32("gold", 12345).Int32("food", 7).Build());
    // SaveGraphTest expects Player at index 0 and Ronno at index 3, so keep the order when adding
    // characters.
    std::vector<Value> characters{SampleCharacter("Player", 12, 0), SampleCharacter("Bambi", 3, 2),
                                  SampleCharacter("Faline", 2, 3), SampleCharacter("Ronno", 5, 1)};
    // Stored as a List object, so readers unwrap it with ListItems; the achievements further down
    // are a bare array and are read with AsArray.
    sections.push_back(ClassBuilder("Fernwick.Skills.SkillSaveData", lib)
                           .List("characters", "Fernwick.Skills.SkillData+CharacterSkills", lib, characters)
                           .Build());
    sections.push_back(ClassBuilder("Fernwick.Data.HomeSaveData", lib)
                           .Bool("homeTutorialFinished", true)
                           .BoolArray("boughtImprovements", std::vector<bool>(15, true))
                           .Build());
    // Value is ten times the index, so the last record holds 490. The two flags run on different
    // periods and cover all combinations: index 0 has both, 2 only acquired, 5 only completed, 1
    // neither.
    std::vector<Value> achievements;
    for (int i = 0; i < 50; ++i) {
        achievements.push_back(ClassBuilder("Fernwick.Data.AchievementSaveData+AchieveSave", lib)
                                   .Bool("acquired", i % 2 == 0)
                                   .Int32("value", i * 10)
                                   .Bool("completed", i % 5 == 0)
                                   .Build());
    }
    sections.push_back(ClassBuilder("Fernwick.Data.AchievementSaveData", lib)
                           .Bool("achievementTutorFinished", false)
                           .RecordArray("achieveSavings", "Fernwick.Data.AchievementSaveData+AchieveSave", lib,
                                        achievements)
                           .Build());
    // The list is declared with one element type although its items are records of seven different
    // classes.
    return MakeList("Fernwick.Data.ISavable", lib, sections);
}

}  // namespace engine::nrbf::test
