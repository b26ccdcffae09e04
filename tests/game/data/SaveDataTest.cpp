/*
 * Exercises the save cycle of the game data: change a data root, write deer.dat, start a fresh
 * engine and compare what its new root loaded. Play() moves a root away from the new-game state
 * and Take() copies it into a Snapshot of plain values. Creating a root loads the file, so the
 * damage tests put their altered bytes at the save path before that. Two sibling files matter
 * throughout: ".unreadable" keeps a damaged file, and ".previous" keeps the save that the latest
 * one replaced. Money events, the JSON dump and the coin display are covered at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/AchievementSaveData.h"
#include "game/data/MoneySaveData.h"
#include "game/data/MoneyTextRefresh.h"
#include "game/data/SaveData.h"
#include "game/data/SaveDump.h"
#include "game/data/SaveFile.h"
#include "game/data/SaveFormat.h"
#include "tests/game/data/SaveTestSupport.h"

using namespace Fernwick::Data;
using Fernwick::Data::test::FilesIn;
using Fernwick::Data::test::ReadBytes;
using Fernwick::Data::test::WriteBytes;
using Fernwick::Skills::SkillData;
using CharType = SkillData::CharType;
using Gender = SkillData::Gender;

namespace {

// Changes every persistent value away from its new-game value.
void Play(GameData& d) {
    // Asks for a different level for each upgrade, 1 to 5 with the five upgrades of the default
    // test root, so levels restored in the wrong order would not compare equal.
    for (int i = 0; i < d.upgradeData->Count(); ++i) (*d.upgradeData)[i].SetCurrentUpgradeLevel(i + 1);
    auto& c = *d.customiztionData;
    c.firstLaunch = false;
    c.showTutorial = false;
    c.skins[5].bought = true;
    c.skins[6].babyBought = true;
    c.magic[2].bought = true;
    c.hats[3].bought = true;
    c.spots[1].bought = true;
    c.antlers[4].bought = true;
    // A new game owns antlers 0 to 2, so this is the one ownership flag that goes from true to
    // false: loading has to clear flags as well as set them.
    c.antlers[0].bought = false;
    c.phenotype = {};
    c.phenotype.belly = 10;
    c.phenotype.neck = 20;
    c.phenotype.tail = 80;
    c.phenotype.deerBelly = 90;
    // The five choices point at items bought above, for example skin 5 and hat 3.
    c.skinCurrentIndex = 5;
    c.hatCurrentIndex = 3;
    c.magicCurrentIndex = 2;
    c.spotCurrentIndex = 1;
    c.antlersCurrentIndex = 4;
    for (int i = 0; i < d.levelData->Count(); ++i) (*d.levelData)[i].startedTimes = i % 4;
    d.moneyData->SetMoney(12345);
    d.moneyData->SetFood(7);
    auto player = d.skillData->GetPlayerStats();
    player->AddXp(1000);
    player->AddSkillPoint(SkillData::Skill::Attack);
    player->avatarNum = 2;
    // The player is already at index 0, so Faline becomes 1, Bambi 2 and Gobo 3. The lines below
    // and several tests rely on these positions.
    d.skillData->characters.Add(std::make_shared<SkillData::CharacterSkills>("Faline", CharType::Consort, Gender::Female));
    d.skillData->characters.Add(std::make_shared<SkillData::CharacterSkills>("Bambi", CharType::Baby, Gender::Male));
    d.skillData->characters.Add(std::make_shared<SkillData::CharacterSkills>("Gobo", CharType::Baby, Gender::Female));
    d.skillData->characters[2]->AddXp(120);
    d.skillData->characters[3]->avatarNum = 6;
    d.homeData->homeTutorialFinished = true;
    d.homeData->improvements[0].bought = true;
    d.homeData->improvements[7].bought = true;
    for (size_t i = 0; i < d.achievementData->achievements.size(); ++i) {
        // The values differ by index, for example 15 for achievement 5 and 63 for achievement 21.
        // The flags follow different patterns, so mixing them up would show: achievement 2 is
        // completed but not acquired, 4 is both and 1 is neither.
        auto& a = *d.achievementData->achievements[i];
        a.achievementVal = static_cast<int>(i) * 3;
        a.completed = i % 2 == 0;
        a.acquired = i % 4 == 0;
    }
}

// Holds copies and no pointers into the game data, so a snapshot can be compared after its engine
// is gone. The defaulted comparison picks up a newly added member by itself, but Take() has to
// fill that member, or it says nothing about the save.
struct Snapshot {
    std::vector<int> upgrades, quests;
    std::vector<bool> skins, babySkins, magic, hats, spots, antlers, improvements;
    bool firstLaunch, showTutorial, homeTutorial;
    Fernwick::Menu::Customization::CustomizationData::Phenotype phenotype;
    std::vector<int> indexes;
    int money, food;
    std::vector<std::tuple<std::string, int, int, int, int, int, int, int, CharType, Gender, int>> characters;
    std::vector<std::tuple<int, bool, bool>> achievements;
    bool operator==(const Snapshot&) const = default;
};

// Fits the different item types because it needs nothing from them but a bought member. The result
// keeps the order and length of the list, so a changed list size also shows in a comparison.
template <class Items>
std::vector<bool> Owned(const Items& items) {
    std::vector<bool> out;
    for (auto& i : items) out.push_back(i.bought);
    return out;
}

Snapshot Take(const GameData& d) {
    Snapshot s;
    for (auto& e : d.upgradeData->elements) s.upgrades.push_back(e.CurrentUpgradeLevel());
    for (auto& l : d.levelData->levels) s.quests.push_back(l->startedTimes);
    const auto& c = *d.customiztionData;
    s.skins = Owned(c.skins);
    // Skins have a second ownership flag, for babies, which Owned() does not look at.
    for (auto& k : c.skins) s.babySkins.push_back(k.babyBought);
    s.magic = Owned(c.magic);
    s.hats = Owned(c.hats);
    s.spots = Owned(c.spots);
    s.antlers = Owned(c.antlers);
    s.improvements = Owned(d.homeData->improvements);
    s.firstLaunch = c.firstLaunch;
    s.showTutorial = c.showTutorial;
    s.homeTutorial = d.homeData->homeTutorialFinished;
    s.phenotype = c.phenotype;
    s.indexes = {c.skinCurrentIndex, c.hatCurrentIndex, c.magicCurrentIndex, c.spotCurrentIndex, c.antlersCurrentIndex};
    s.money = d.moneyData->Money();
    s.food = d.moneyData->Food();
    for (auto& ch : d.skillData->characters)
        s.characters.emplace_back(ch->Name(), ch->SkillPointsAvailable(), ch->LifeSkillPoints(), ch->EnergySkillPoints(),
                                  ch->AttackSkillPoints(), ch->Level(), ch->CurrentXp(), 0, ch->charType, ch->gender,
                                  ch->avatarNum);
    for (auto& a : d.achievementData->achievements) s.achievements.emplace_back(a->achievementVal, a->acquired, a->completed);
    return s;
}

// The capture runs for the whole test and collects messages from each engine the test starts, so a
// test that looks for messages of one phase clears it first. Engines are locals of the test bodies
// and therefore end before the directory and the capture do.
struct Saves : ::testing::Test {
    test::TempDataDir dir;
    engine::LogCapture log;
};

} // namespace

TEST_F(Saves, FirstStartWithoutAFileIsANewGame) {
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    // Asset values that a new game must override.
    root->customiztionData->hats[4].bought = true;
    root->saveData->LoadDefault();

    const Snapshot s = Take(*root);
    EXPECT_EQ(s.money, 0);
    EXPECT_EQ(s.food, 0);
    ASSERT_EQ(s.characters.size(), 1u);
    auto player = root->skillData->GetPlayerStats();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Name(), "Player");
    EXPECT_EQ(player->Level(), 1);
    EXPECT_EQ(player->CurrentXp(), 0);
    EXPECT_EQ(player->gender, Gender::Male);
    EXPECT_EQ(s.skins, (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(s.babySkins, s.skins);
    // Three antlers are owned from the start, while skins and hats begin with just their first
    // entry.
    EXPECT_EQ(s.antlers, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(s.hats, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(s.magic[0] && s.spots[0], true);
    EXPECT_TRUE(s.firstLaunch && s.showTutorial);
    EXPECT_FALSE(s.homeTutorial);
    EXPECT_EQ(s.phenotype, Fernwick::Menu::Customization::CustomizationData::Phenotype());
    // These comparisons also pin the list lengths of the default test root: 5 upgrades, 26 quests
    // and 10 improvements. Other tests count on them, for example when they use quest 25 as the
    // last one.
    EXPECT_EQ(s.indexes, (std::vector<int>(5, 0)));
    EXPECT_EQ(s.upgrades, (std::vector<int>(5, 0)));
    EXPECT_EQ(s.quests, (std::vector<int>(26, 0)));
    EXPECT_EQ(s.improvements, (std::vector<bool>(10, false)));
    for (auto& [val, acquired, completed] : s.achievements) EXPECT_TRUE(val == 0 && !acquired && !completed);
    EXPECT_FALSE(log.Contains("<b>Load File:</b>"));
    // Starting a new game does not write a file by itself; that takes a save.
    EXPECT_FALSE(std::filesystem::exists(dir.SaveFile()));
}

TEST_F(Saves, EverySectionComesBackUnchangedAfterARestart) {
    Snapshot before;
    {
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        Play(*root);
        before = Take(*root);
        ASSERT_TRUE(test::SaveNow(*root->saveData));
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<b>File saved at: </b>" + dir.SaveFile()));
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<b>Load File:</b> " + dir.SaveFile()));
    EXPECT_EQ(Take(*root), before);
    // An undamaged load must be silent, since repairs and fallbacks are reported as warnings.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    ASSERT_EQ(root->skillData->characters.Count(), 4);
    EXPECT_EQ(root->skillData->characters[3]->Name(), "Gobo");
    EXPECT_EQ(root->skillData->characters[0]->Level(), 2);  // 1000 experience from level 1: one level, 900 left
    EXPECT_EQ(root->skillData->characters[0]->CurrentXp(), 900);
    EXPECT_FALSE(std::filesystem::exists(dir.SaveFile() + ".unreadable"));
}

TEST_F(Saves, TheFileIsAListOfTheSevenSectionsInOrderWithTheirFields) {
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    Play(*root);
    root->achievementData->achievementTutorialFinished = true;
    ASSERT_TRUE(test::SaveNow(*root->saveData));

    auto graph = engine::nrbf::Read(ReadBytes(dir.SaveFile()));
    ASSERT_TRUE(graph) << graph.Error();
    EXPECT_EQ(graph.Get().AsObject()->TypeName(),
              engine::nrbf::ListTypeName(SaveFormat::SECTION_TYPE, SaveFormat::Library()));
    auto sections = engine::nrbf::ListItems(graph.Get());
    ASSERT_TRUE(sections);
    // The first entry of each row is the type name and the others are the member names in stored
    // order. A renamed or moved member fails here even when saving and loading still agree with
    // each other.
    const std::vector<std::vector<std::string>> expected = {
        {"Fernwick.Data.UpgradeSaveData", "currentUpgradeLevel"},
        {"Fernwick.Data.CustomizationSaveData", "firstLaunch", "showTutorial", "boughtMagic", "boughtSkins",
         "boughtHats", "babyBoughtSkins", "boughtSpots", "boughtAntlers", "phenotype", "magicCurrentIndex",
         "skinCurrentIndex", "hatCurrentIndex", "spotsCurrentIndex", "antlersCurrentIndex"},
        {"Fernwick.Data.Levels.LevelSaveData", "startedLevels"},
        {"Fernwick.Data.MoneySaveData", "gold", "food"},
        {"Fernwick.Skills.SkillSaveData", "characters"},
        {"Fernwick.Data.HomeSaveData", "homeTutorialFinished", "boughtImprovements"},
        {"Fernwick.Data.AchievementSaveData", "achievementTutorFinished", "achieveSavings"}};
    // Stops the test on a size mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(sections.Get().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto* obj = sections.Get()[i].AsObject();
        std::vector<std::string> got{obj->TypeName()};
        for (size_t m = 0; m < obj->MemberCount(); ++m) got.push_back(obj->MemberName(m));
        EXPECT_EQ(got, expected[i]);
        EXPECT_EQ(obj->Library(), SaveFormat::Library());
    }
    const auto& s = sections.Get();
    // The plus sign joins a nested class to its outer class, as in .NET type names.
    EXPECT_EQ(s[1]["phenotype"].AsObject()->TypeName(), "Fernwick.Menu.Customization.CustomizationData+Phenotype");
    EXPECT_EQ(s[1]["phenotype"]["deerBelly"].GetInt32(), 90);
    EXPECT_EQ(s[3]["gold"].GetInt32(), 12345);
    auto characters = engine::nrbf::ListItems(s[4]["characters"]);
    ASSERT_TRUE(characters);
    ASSERT_EQ(characters.Get().size(), 4u);
    // Gobo, whom Play() leaves at index 3: a baby, stored as type 2, and female, stored as gender
    // 1.
    const auto& baby = characters.Get()[3];
    EXPECT_EQ(baby.AsObject()->TypeName(), "Fernwick.Skills.SkillData+CharacterSkills");
    // The event members belong to the stored layout, but they are written as null because
    // callbacks are not part of the saved state.
    EXPECT_TRUE(baby["LevelChanged"].IsNull() && baby["XpChanged"].IsNull() && baby["SkillPointsChanged"].IsNull());
    EXPECT_EQ(baby["name"].Text(), "Gobo");
    EXPECT_EQ(baby["charType"].GetInt32(), 2);
    EXPECT_EQ(baby["gender"].GetInt32(), 1);
    // The file holds false although the flag of the running game was set to true above.
    EXPECT_EQ(s[6]["achievementTutorFinished"].GetBool(), false);
    // One entry for each of the 22 achievements; entry 5 holds the 5 * 3 = 15 that Play() gave it.
    EXPECT_EQ(s[6]["achieveSavings"].AsArray()->Size(), 22u);
    EXPECT_EQ(s[6]["achieveSavings"].AsArray()->elements[5]["value"].GetInt32(), 15);
}

TEST_F(Saves, AFileOfRandomBytesIsKeptAsideAndANewGameStarts) {
    // The fixed seed gives the same junk on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<uint8_t> junk(3000);
    for (auto& b : junk) b = static_cast<uint8_t>(rng());
    WriteBytes(dir.SaveFile(), junk);
    // The reader is asked directly first, so that its exact message can be looked up in the log of
    // the real load.
    const std::string readerMessage = engine::nrbf::Read(junk).Error();
    ASSERT_FALSE(readerMessage.empty());

    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    EXPECT_TRUE(log.Contains("<b>Load File:</b> " + dir.SaveFile()));
    EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(),
                            [&](const engine::LogLine& l) { return l.text == readerMessage; }));
    EXPECT_EQ(root->skillData->characters.Count(), 1);
    EXPECT_TRUE(root->customiztionData->firstLaunch);
    EXPECT_EQ(ReadBytes(dir.SaveFile() + ".unreadable"), junk);

    // The next save writes a valid file, and the kept copy stays.
    root->moneyData->SetMoney(40);
    ASSERT_TRUE(test::SaveNow(*root->saveData));
    EXPECT_TRUE(engine::nrbf::Read(ReadBytes(dir.SaveFile())));
    EXPECT_EQ(ReadBytes(dir.SaveFile() + ".unreadable"), junk);
}

TEST_F(Saves, ATruncatedFileGivesANewGameAndIsKeptWhole) {
    std::vector<uint8_t> full;
    {
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        Play(*root);
        ASSERT_TRUE(test::SaveNow(*root->saveData));
        full = ReadBytes(dir.SaveFile());
    }
    // The cuts range from an empty file to one that lacks only its last byte. Even that one yields
    // a new game and not a partial load.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{17}, full.size() / 2, full.size() - 1}) {
        std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        WriteBytes(dir.SaveFile(), part);
        // Each round starts without the copy kept by the round before. Removing a file that does
        // not exist is no error, which covers the first round.
        std::filesystem::remove(dir.SaveFile() + ".unreadable");
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        EXPECT_EQ(root->moneyData->Money(), 0) << cut;
        EXPECT_EQ(root->skillData->characters.Count(), 1) << cut;
        EXPECT_EQ(ReadBytes(dir.SaveFile() + ".unreadable"), part) << cut;
        // A file that cannot be read at all is moved aside, not copied, so the save path is empty
        // afterwards. The game was saved just once here, so there is no predecessor to restore
        // from.
        EXPECT_FALSE(std::filesystem::exists(dir.SaveFile())) << cut;
    }
}

namespace {
// The save of the data root as it stands, but with the coins of its money record stored as text.
std::vector<uint8_t> FileWithCoinsAsText() {
    std::vector<engine::nrbf::Value> sections;
    // Save() copies the live values into a section and ToRecord() builds the stored form from
    // them. The sections other than money are therefore the same as in a real save of the current
    // root.
    for (auto& s : SaveData::GetISavableData()) {
        s->Save();
        sections.push_back(std::string(s->ClassName()) == MoneySaveData::CLASS_NAME
                               ? engine::nrbf::ClassBuilder(MoneySaveData::CLASS_NAME, SaveFormat::Library())
                                     .String("gold", "lots")
                                     .Int32("food", 7)
                                     .Build()
                               : s->ToRecord());
    }
    auto bytes = engine::nrbf::Write(engine::nrbf::MakeList(SaveFormat::SECTION_TYPE, SaveFormat::Library(), sections));
    // The ASSERT macros return without a value and would not compile in a function that returns a
    // vector. A failure is recorded here and the caller gets an empty vector.
    EXPECT_TRUE(bytes);
    return bytes ? bytes.Take() : std::vector<uint8_t>{};
}
} // namespace

TEST_F(Saves, ADamagedSectionStartsFreshAndTheOthersLoad) {
    std::vector<uint8_t> bytes;
    {
        engine::Engine eng;
        Play(*test::CreateDataRoot(eng));
        // Has to happen while the engine of this block is alive, because the bytes are built from
        // the live sections.
        bytes = FileWithCoinsAsText();
    }
    WriteBytes(dir.SaveFile(), bytes);

    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    EXPECT_EQ(root->moneyData->Money(), 0);
    // Food was stored as a valid 7 and is still 0: one unreadable member makes the whole money
    // section start fresh.
    EXPECT_EQ(root->moneyData->Food(), 0);
    EXPECT_EQ(root->skillData->characters.Count(), 4);
    EXPECT_TRUE(root->homeData->homeTutorialFinished);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Fernwick.Data.MoneySaveData is damaged (gold: not a 32-bit integer)"));
    // A file that still yields some sections is copied aside and also stays at its path, unlike
    // one that cannot be read at all.
    EXPECT_EQ(ReadBytes(dir.SaveFile() + ".unreadable"), bytes);
    EXPECT_EQ(ReadBytes(dir.SaveFile()), bytes);
}

TEST_F(Saves, WhatADamagedFileCannotGiveComesFromTheSaveItReplaced) {
    // An earlier save with 12345 coins, then the latest one with 500 (and one more hat).
    std::vector<uint8_t> earlier, latest, coinsAsText, strangeBaby, noPlayer;
    {
        // Four real saves and one hand-built file come from this engine. Each save replaces
        // deer.dat, so its bytes are read back before the next one.
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        Play(*root);
        ASSERT_TRUE(test::SaveNow(*root->saveData));
        earlier = ReadBytes(dir.SaveFile());
        root->moneyData->SetMoney(500);
        root->customiztionData->hats[5].bought = true;
        ASSERT_TRUE(test::SaveNow(*root->saveData));
        latest = ReadBytes(dir.SaveFile());
        coinsAsText = FileWithCoinsAsText();
        // A baby record of a kind no game knows: it is left out, so the family section is repaired.
        root->skillData->characters[3]->charType = static_cast<CharType>(9);
        ASSERT_TRUE(test::SaveNow(*root->saveData));
        strangeBaby = ReadBytes(dir.SaveFile());
        // The baby gets its type back before the player's is changed, so this file differs in one
        // respect only: it has no record of type player, and three babies instead of two.
        root->skillData->characters[3]->charType = CharType::Baby;
        root->skillData->characters[0]->charType = CharType::Baby;
        ASSERT_TRUE(test::SaveNow(*root->saveData));
        noPlayer = ReadBytes(dir.SaveFile());
    }
    // Replaces the predecessor left by the saves above, so each case falls back on the save with
    // 12345 coins and without hat 5.
    WriteBytes(dir.SaveFile() + ".previous", earlier);
    std::vector<uint8_t> junk(latest.size());
    std::mt19937 rng(11);
    for (auto& b : junk) b = static_cast<uint8_t>(rng());
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool keepsLatestHat;  // the file's other sections still load
        int coins;
    };
    // The coins tell which file the money came from. An unreadable file or a damaged money section
    // gives 12345 from the earlier save. When only the family is damaged, the file keeps its own
    // 500 and just the family needs the earlier save.
    const Case cases[] = {
        {"random bytes", junk, false, 12345},
        {"cut in half", std::vector<uint8_t>(latest.begin(), latest.begin() + std::ptrdiff_t(latest.size() / 2)), false,
         12345},
        {"cut by one byte", std::vector<uint8_t>(latest.begin(), latest.end() - 1), false, 12345},
        {"coins stored as text", coinsAsText, true, 12345},
        {"a baby of an unknown kind", strangeBaby, true, 500},
        {"no player record", noPlayer, true, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the round before left, including its ".unreadable" copy, but spares the
        // predecessor.
        for (const auto& f : FilesIn(dir.path()))
            if (f != "deer.dat.previous") std::filesystem::remove(dir.path() / f);
        WriteBytes(dir.SaveFile(), c.file);
        log.Clear();
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        EXPECT_EQ(root->moneyData->Money(), c.coins);
        // The file with the strange baby would give three members on its own; the fourth has to
        // come from the earlier save.
        EXPECT_EQ(root->skillData->characters.Count(), 4);
        EXPECT_EQ(root->skillData->characters[3]->charType, CharType::Baby);
        EXPECT_EQ(root->skillData->characters[0]->charType, CharType::Player);
        EXPECT_EQ(root->skillData->characters[0]->Level(), 2);
        EXPECT_FALSE(root->customiztionData->firstLaunch);
        // Hat 5 was bought after the earlier save, so it is owned only when the customization
        // section came from the damaged file itself.
        EXPECT_EQ(root->customiztionData->hats[5].bought, c.keepsLatestHat);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Restored from the previous save " + dir.SaveFile() + ".previous"));
        EXPECT_FALSE(log.Contains("Starting a new game"));
        EXPECT_EQ(ReadBytes(dir.SaveFile() + ".unreadable"), c.file);
        // The damaged file never becomes anyone's predecessor.
        ASSERT_TRUE(test::SaveNow(*root->saveData));
        // A file that was readable in part stayed at the save path, so this save turns it into the
        // predecessor. A wholly unreadable one was moved away at load, and the earlier save keeps
        // its place.
        EXPECT_EQ(ReadBytes(dir.SaveFile() + ".previous"), c.keepsLatestHat ? c.file : earlier);
        // Puts the earlier save back for the next case, as the save above may have replaced it.
        WriteBytes(dir.SaveFile() + ".previous", earlier);
    }
}

TEST_F(Saves, WhenThePreviousSaveIsDamagedTooANewGameStartsAndBothFilesStay) {
    {
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        Play(*root);
        ASSERT_TRUE(test::SaveNow(*root->saveData));
        // The second save turns the first into the predecessor, so both files exist before they
        // are overwritten with junk.
        ASSERT_TRUE(test::SaveNow(*root->saveData));
    }
    const std::vector<uint8_t> junk(200, 0x5a);
    WriteBytes(dir.SaveFile(), junk);
    WriteBytes(dir.SaveFile() + ".previous", junk);
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    EXPECT_EQ(root->moneyData->Money(), 0);
    EXPECT_TRUE(root->customiztionData->firstLaunch);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The previous save cannot help"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Starting a new game"));
    EXPECT_EQ(ReadBytes(dir.SaveFile() + ".unreadable"), junk);
    // The damaged predecessor is left where it is; the copy aside is made for the latest file.
    EXPECT_EQ(ReadBytes(dir.SaveFile() + ".previous"), junk);
}

TEST_F(Saves, ListsThatChangedSinceTheSaveApplyOnlyThePositionsBothKnow) {
    {
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        Play(*root);
        ASSERT_TRUE(test::SaveNow(*root->saveData));
    }
    {  // Two achievements were added, with asset values of their own; one improvement dropped.
        engine::Engine eng;
        test::ContentSizes sizes;
        sizes.achievements = 24;
        sizes.improvements = 9;
        // The callback gives the two new achievements asset values. Finding them again after the
        // load shows that positions unknown to the file were not touched.
        auto* root = test::CreateDataRoot(eng, sizes, [](GameData& d) {
            d.achievementData->achievements[22]->achievementVal = 5;
            d.achievementData->achievements[23]->completed = true;
        });
        auto& a = root->achievementData->achievements;
        // Position 21 is the last one in the file, with 21 * 3 = 63, while 22 and 23 exist only in
        // the longer list.
        EXPECT_EQ(a[21]->achievementVal, 63);
        EXPECT_EQ(a[22]->achievementVal, 5);
        EXPECT_TRUE(a[23]->completed);
        EXPECT_TRUE(root->homeData->improvements[7].bought);
        EXPECT_EQ(root->homeData->improvements.size(), 9u);
    }
    {  // Fewer skins than the stored choice: the choice falls back to the first skin.
        engine::Engine eng;
        test::ContentSizes sizes;
        sizes.skins = 3;
        auto* root = test::CreateDataRoot(eng, sizes);
        // The stored choice is 5, but only skins 0 to 2 exist now. Just this choice is reset; the
        // hat choice of 3 stays.
        EXPECT_EQ(root->customiztionData->skinCurrentIndex, 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "skinCurrentIndex 5"));
        EXPECT_EQ(root->customiztionData->hatCurrentIndex, 3);
    }
}

TEST_F(Saves, ProgressBeyondAShorterListSurvivesTheNextSaveUnlessThePlayerClearedIt) {
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "cleared" : "kept");
        {
            engine::Engine eng;
            auto* root = test::CreateDataRoot(eng);
            // The last of the 26 quests and, below, the last of the 10 improvements: the positions
            // that fall outside the shorter lists of the second engine.
            root->levelData->levels[25]->startedTimes = 4;
            root->homeData->improvements[9].bought = true;
            ASSERT_TRUE(test::SaveNow(*root->saveData));
        }
        {  // The quest list failed to load and an improvement is gone: saving must not drop them,
           // but what was read must not outlive a clear either.
            engine::Engine eng;
            test::ContentSizes sizes;
            sizes.quests = 0;
            sizes.improvements = 9;
            auto* root = test::CreateDataRoot(eng, sizes);
            if (cleared) root->saveData->ClearData();
            ASSERT_TRUE(test::SaveNow(*root->saveData));
        }
        // This engine has the full lists again, so entries the second one had no place for show up
        // here if its save carried them along.
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        EXPECT_EQ(root->levelData->levels[25]->startedTimes, cleared ? 0 : 4);
        EXPECT_EQ(root->homeData->improvements[9].bought, !cleared);
    }
}

TEST_F(Saves, AFailedWriteLeavesTheOldFileWholeAndNoTemporary) {
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    root->moneyData->SetMoney(10);
    ASSERT_TRUE(test::SaveNow(*root->saveData));
    const auto old = ReadBytes(dir.SaveFile());
    root->moneyData->SetMoney(999);
    for (auto fault : {SaveFile::Fault::Write, SaveFile::Fault::Sync, SaveFile::Fault::Rename}) {
        log.Clear();
        // The fault is set on SaveFile as a whole, not on one save, so it is taken back right
        // after the attempt and before the checks. Otherwise it would also hit later saves.
        SaveFile::InjectFaultForTesting(fault);
        EXPECT_FALSE(test::SaveNow(*root->saveData));
        SaveFile::InjectFaultForTesting(SaveFile::Fault::None);
        EXPECT_EQ(ReadBytes(dir.SaveFile()), old) << static_cast<int>(fault);
        // No temporary and no ".previous" either: a failed save must not turn the current file
        // into a predecessor.
        EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"deer.dat"}) << static_cast<int>(fault);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the previous save is kept"));
        EXPECT_FALSE(log.Contains("File saved at"));
    }
    // The same root can save again once the fault is gone, and the file that outlived the failures
    // becomes the predecessor.
    ASSERT_TRUE(test::SaveNow(*root->saveData));
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"deer.dat", "deer.dat.previous"}));
    EXPECT_NE(ReadBytes(dir.SaveFile()), old);
    EXPECT_EQ(ReadBytes(dir.SaveFile() + ".previous"), old);
}

TEST_F(Saves, TheLastOfABurstOfSavesIsTheOneOnTheDiskEvenWhenTheGameQuitsAtOnce) {
    {
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        for (int coins = 1; coins <= 40; ++coins) {
            root->moneyData->SetMoney(coins);
            // Save() does not wait for the disk, so the calls can outrun the writer. Intermediate
            // amounts may be skipped, but the 40 has to be written last.
            ASSERT_TRUE(root->saveData->Save());
        }
    }  // no wait: the coordinator's end waits for its writes
    engine::Engine eng;
    EXPECT_EQ(test::CreateDataRoot(eng)->moneyData->Money(), 40);
    // How many writes the burst took decides whether there is a predecessor; no temporary is left.
    auto files = FilesIn(dir.path());
    std::erase(files, "deer.dat.previous");
    EXPECT_EQ(files, std::vector<std::string>{"deer.dat"});
}

TEST_F(Saves, LoadingAndClearingWaitForTheWriteInFlight) {
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    root->moneyData->SetMoney(6);
    ASSERT_TRUE(root->saveData->Save());
    // This amount is not saved, so Load() has to bring back the 6. If it read the disk without
    // waiting for the write, the file might not be there yet.
    root->moneyData->SetMoney(99);
    ASSERT_TRUE(root->saveData->Load());
    EXPECT_EQ(root->moneyData->Money(), 6);

    root->moneyData->SetMoney(7);
    ASSERT_TRUE(root->saveData->Save());
    ASSERT_TRUE(test::SaveNow(*root->saveData));  // a predecessor that must not bring the game back
    root->saveData->ClearData();
    // Both files have to go, because a start that finds only the predecessor could restore the
    // cleared game from it.
    EXPECT_FALSE(std::filesystem::exists(dir.SaveFile()));
    EXPECT_FALSE(std::filesystem::exists(dir.SaveFile() + ".previous"));
    EXPECT_EQ(root->moneyData->Money(), 0);
}

TEST_F(Saves, AWriteThatFinishesIsLoggedByTheNextFrame) {
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    ASSERT_TRUE(root->saveData->Save());
    // The writer's thread never logs: the main thread reports once it sees the write done.
    for (int frame = 0; frame < 5000 && !log.Contains("File saved at"); ++frame) {
        // Gives the writer time between frames: 5000 rounds of at least one millisecond allow it
        // five seconds or more before the test fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        eng.Step(1 / 60.f);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<b>File saved at: </b>" + dir.SaveFile()));
    EXPECT_TRUE(SaveData::LastSaveOutcome());
}

TEST_F(Saves, QuittingSavesAndALaterScenesCopyOfTheRootGoesAwayWithoutReloading) {
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    root->moneyData->SetMoney(70);
    // The new scene is made active first, so that the second root belongs to it while the first
    // root is still alive.
    eng.CreateScene("game");
    eng.SetActiveScene(eng.GetScene("game"));
    // A weak reference does not keep the copy alive and turns false once it is destroyed, which is
    // what the check after the step relies on.
    engine::WeakRef<GameData> copy(test::CreateDataRoot(eng));  // the next scene carries its own root
    root->moneyData->SetMoney(71);           // unsaved progress the copy must not reload over
    eng.Step(1 / 60.f);
    EXPECT_EQ(GameData::Instance(), root);
    EXPECT_FALSE(copy);
    EXPECT_EQ(root->gameObject().scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(root->moneyData->Money(), 71);
    // Nothing has been saved so far, so the 71 coins found by the next engine must come from the
    // save made during Shutdown().
    EXPECT_FALSE(std::filesystem::exists(dir.SaveFile()));

    eng.Shutdown();
    engine::Engine next;
    EXPECT_EQ(test::CreateDataRoot(next)->moneyData->Money(), 71);
}

TEST_F(Saves, ClearingDataWhilePlayingRemovesFileAndPreferencesAndStartsOver) {
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    Play(*root);
    ASSERT_TRUE(test::SaveNow(*root->saveData));
    // Preferences are kept apart from the save file, so clearing has to remove them separately.
    engine::PlayerPrefs::SetString("sndState", "Off");
    engine::PlayerPrefs::SetInt("MAX_LEVEL", 4);
    engine::PlayerPrefs::Save();

    ASSERT_TRUE(test::SaveNow(*root->saveData));  // a predecessor that must not bring the game back
    root->saveData->ClearData();
    EXPECT_FALSE(std::filesystem::exists(dir.SaveFile()));
    EXPECT_FALSE(std::filesystem::exists(dir.SaveFile() + ".previous"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("sndState"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MAX_LEVEL"));
    EXPECT_EQ(root->moneyData->Money(), 0);
    EXPECT_EQ(root->skillData->characters.Count(), 1);
    EXPECT_TRUE(root->customiztionData->firstLaunch);
    // Play() had asked for level 3 on this upgrade.
    EXPECT_EQ((*root->upgradeData)[2].CurrentUpgradeLevel(), 0);
}

TEST(MoneyData, EveryAssignmentRaisesItsEventEvenWithTheSameValue) {
    MoneyData money;
    int moneyEvents = 0, foodEvents = 0;
    money.MoneyChanged.AddCallback([&] { ++moneyEvents; });
    money.FoodChanged.AddCallback([&] { ++foodEvents; });
    money.SetMoney(5);
    money.SetMoney(5);
    money.SetFood(-2);  // no clamping: the buyers check prices
    // The same amount set twice counts twice, because the event marks an assignment and not a
    // change. Money and food each raise only their own event.
    EXPECT_EQ(moneyEvents, 2);
    EXPECT_EQ(foodEvents, 1);
    EXPECT_EQ(money.Money(), 5);
    EXPECT_EQ(money.Food(), -2);
}

TEST_F(Saves, TheDumpShowsTheSectionsOrTheReadersMessage) {
    {
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        root->moneyData->SetMoney(321);
        ASSERT_TRUE(test::SaveNow(*root->saveData));
    }
    auto dump = DumpSaveAsJson(dir.SaveFile());
    ASSERT_TRUE(dump) << dump.Error();
    // Looks for single fragments, so sections may move within the dump, but the spacing around the
    // colon is fixed by these strings.
    EXPECT_NE(dump.Get().find("\"$type\": \"Fernwick.Data.MoneySaveData\""), std::string::npos) << dump.Get();
    EXPECT_NE(dump.Get().find("\"gold\": 321"), std::string::npos);
    EXPECT_NE(dump.Get().find("\"name\": \"Player\""), std::string::npos);

    const std::vector<uint8_t> junk{0, 1, 0, 0, 0, 0xff, 0xff};
    WriteBytes(dir.SaveFile(), junk);
    dump = DumpSaveAsJson(dir.SaveFile());
    EXPECT_FALSE(dump);
    // The dump hands on the reader's own message unchanged.
    EXPECT_EQ(dump.Error(), engine::nrbf::Read(junk).Error());
    // A missing file is an error as well, not an empty dump.
    EXPECT_FALSE(DumpSaveAsJson((dir.path() / "missing.dat").string()));
}

TEST_F(Saves, TheCoinTextShowsTheCoinsFromTheStartAndFollowsThem) {
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    root->moneyData->SetMoney(1250);
    auto* go = eng.CreateGameObject("Coins");
    auto* refresh = go->AddComponent<MoneyTextRefresh>();
    refresh->moneyText = go->AddComponent<engine::Text>();
    // The coins were set before the component existed, so the first step has to show the current
    // amount without waiting for an event.
    eng.Step(1 / 60.f);
    EXPECT_EQ(refresh->moneyText->text, "1250");
    root->moneyData->SetMoney(-3);
    // There is no step in between: the event updates the text at once.
    EXPECT_EQ(refresh->moneyText->text, "-3");
    // The callback has to be gone after the next step, or a later SetMoney() would call into a
    // destroyed component.
    engine::Destroy(go);
    eng.Step(1 / 60.f);
    EXPECT_EQ(root->moneyData->MoneyChanged.Count(), 0u);
}
