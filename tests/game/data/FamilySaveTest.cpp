// The family in the save file: every member comes back, and a damaged or overlong family list
// loads what it can without costing the rest of the progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/nrbf/Nrbf.h"
#include "game/data/SaveData.h"
#include "game/data/SaveFormat.h"
#include "game/data/SkillSaveData.h"
#include "tests/game/data/SaveTestSupport.h"

using namespace Fernwick;
using Skills::SkillData;
using Skills::SkillSaveData;
using CharType = SkillData::CharType;
using Gender = SkillData::Gender;

namespace {

using Row = std::tuple<std::string, CharType, Gender, int, int, int, int, int>;

// Checks that the family section survives a full save and reload, and that damaged, surplus or
// unknown member records are dropped while the rest loads. Members are either added to a live data
// root and saved, or hand-built as stored records and wrapped into a section. Such a section is
// then loaded directly or written into a complete save file. Loading a section changes the skill
// data of the current root, so the tests create a root first. Families are compared as ordered
// rows of plain values, which outlive the engine they came from.
std::vector<Row> Family(const SkillData& d) {
    std::vector<Row> rows;
    for (const auto& c : d.characters)
        rows.emplace_back(c->Name(), c->charType, c->gender, c->Level(), c->CurrentXp(), c->LifeSkillPoints(),
                          c->AttackSkillPoints(), c->avatarNum);
    return rows;
}

// The requirement is read again before each AddXp() call, so it follows the level reached so far.
// The call count doubles as the avatar number, which gives the five members of the round trip the
// distinct values 3, 4, 2, 0 and 1.
void Add(SkillData& d, const char* name, CharType type, Gender g, int xpCalls) {
    auto c = std::make_shared<SkillData::CharacterSkills>(name, type, g);
    for (int i = 0; i < xpCalls; ++i) c->AddXp(c->NeedXpForLevelUp() + 7);
    c->AddSkillPoint(SkillData::Skill::Attack);
    c->avatarNum = xpCalls;
    d.characters.Add(c);
}

// One stored character record; `damage` stores its level as text.
engine::nrbf::Value Record(const std::string& name, int type, int level = 1, bool damage = false) {
    using engine::nrbf::ClassBuilder;
    using engine::nrbf::TypeInfo;
    const auto& lib = Data::SaveFormat::Library();
    ClassBuilder b(SkillSaveData::CHARACTER_CLASS_NAME, lib);
    b.Null("LevelChanged", TypeInfo::SystemClass(Data::SaveFormat::ACTION_INT_TYPE))
        .Null("XpChanged", TypeInfo::SystemClass(Data::SaveFormat::ACTION_TYPE))
        .Null("SkillPointsChanged", TypeInfo::SystemClass(Data::SaveFormat::ACTION_TYPE))
        .String("name", name)
        .Int32("skillPointsAvailable", 0)
        .Int32("skillLifePoints", 0)
        .Int32("skillEnergyPoints", 0)
        .Int32("skillAttackPoints", 0);
    // The member keeps its name and place and only its type is wrong, so the file as a whole stays
    // readable and the damage belongs to this one record.
    if (damage) b.String("level", "high");
    else b.Int32("level", level);
    return b.Int32("currentXp", 0).Int32("charType", type).Int32("gender", 0).Int32("avatarNum", 0).Build();
}

engine::nrbf::Value Section(std::vector<engine::nrbf::Value> records) {
    const auto& lib = Data::SaveFormat::Library();
    return engine::nrbf::ClassBuilder(SkillSaveData::CLASS_NAME, lib)
        .List("characters", SkillSaveData::CHARACTER_CLASS_NAME, lib, std::move(records))
        .Build();
}


} // namespace

// One mate and four babies beside the player is the largest family the loader keeps, as the
// surplus case further down shows, so nothing may be dropped here.
TEST(FamilySave, AFullFamilyLoadsBackAsTheSameFamilyInOrder) {
    Data::test::TempDataDir dir;
    std::vector<Row> saved;
    {
        engine::Engine eng;
        auto* root = Data::test::CreateDataRoot(eng);
        SkillData& d = *root->skillData;
        d.GetPlayerStats()->AddXp(400);
        Add(d, "Mate", CharType::Consort, Gender::Female, 3);
        Add(d, "First", CharType::Baby, Gender::Male, 4);
        Add(d, "Second", CharType::Baby, Gender::Female, 2);
        Add(d, "Third", CharType::Baby, Gender::Female, 0);
        Add(d, "Fourth", CharType::Baby, Gender::Male, 1);
        saved = Family(d);
        ASSERT_TRUE(Data::test::SaveNow(*root->saveData));
    }
    // Capturing starts after the first engine is gone, so the check for a missing warning concerns
    // the load alone.
    engine::LogCapture log;
    engine::Engine eng;
    auto* root = Data::test::CreateDataRoot(eng);
    EXPECT_EQ(Family(*root->skillData), saved);
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string(), "deer.dat") << "nothing to keep aside";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "left out"));
}

TEST(FamilySave, DamagedOrSurplusRecordsAreLeftOutAndLogged) {
    struct Case {
        const char* what;
        std::vector<engine::nrbf::Value> records;
        std::vector<std::string> loaded;
        const char* logged;
    };
    // The numbers stored for charType: 0 is the player, 1 a consort, 2 a baby.
    const int P = 0, C = 1, B = 2;
    std::vector<Case> cases;
    // The index in the warning counts from zero over the stored records: Me is 0, Mate is 1, so
    // Bad is 2.
    cases.push_back({"a damaged baby",
                     {Record("Me", P, 7), Record("Mate", C), Record("Bad", B, 1, true), Record("Good", B)},
                     {"Me", "Mate", "Good"},
                     "characters[2]"});
    // The first records in the list win: M1 takes the single place for a mate and B1 to B4 the
    // four places for babies, so M2, B5 and B6 are dropped.
    cases.push_back({"two mates and six babies",
                     {Record("Me", P), Record("M1", C), Record("M2", C), Record("B1", B), Record("B2", B), Record("B3", B),
                      Record("B4", B), Record("B5", B), Record("B6", B)},
                     {"Me", "M1", "B1", "B2", "B3", "B4"},
                     "\"B6\" is beyond the family's limits"});
    cases.push_back({"a record of no known type",
                     {Record("Me", P), Record("Ghost", 9)},
                     {"Me"},
                     "\"Ghost\" has unknown type 9"});
    // Losing the player's record does not leave the family without a player: one named "Player"
    // heads the list, and Mate stays.
    cases.push_back({"a damaged player",
                     {Record("Me", P, 1, true), Record("Mate", C)},
                     {"Player", "Mate"},
                     "has no player record"});
    Data::test::TempDataDir dir;
    engine::Engine eng;
    auto* root = Data::test::CreateDataRoot(eng);
    auto loadedNames = [&] {
        std::vector<std::string> names;
        for (const auto& m : root->skillData->characters) names.push_back(m->Name());
        return names;
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture and a new section for each case keep an earlier warning or repair from
        // satisfying the checks below.
        engine::LogCapture log;
        SkillSaveData section;
        // Damaged records do not fail the read. The section stays usable, and the loss shows in
        // Repaired() and in the log.
        auto read = section.FromRecord(Section(c.records));
        ASSERT_TRUE(read) << read.Error();
        section.Load();
        EXPECT_EQ(loadedNames(), c.loaded);
        EXPECT_TRUE(section.Repaired());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
    }
    SkillSaveData whole;
    ASSERT_TRUE(whole.FromRecord(Section({Record("Me", P, 12)})));
    whole.Load();
    EXPECT_FALSE(whole.Repaired());
    EXPECT_EQ(root->skillData->characters[0]->Level(), 12);
}

TEST(FamilySave, ADamagedFamilyKeepsTheCoinsAndThePlayersLevelAndTheFileIsKeptAside) {
    Data::test::TempDataDir dir;
    std::vector<engine::nrbf::Value> sections;
    {
        engine::Engine eng;
        auto* root = Data::test::CreateDataRoot(eng);
        root->moneyData->SetMoney(321);
        // Save() brings the live values, here the 321 coins, into a section, and ToRecord() gives
        // its stored form. Only the family section is swapped for a hand-built one, whose third
        // record has text as its level.
        for (auto& s : Data::SaveData::GetISavableData()) {
            s->Save();
            sections.push_back(std::string(s->ClassName()) == SkillSaveData::CLASS_NAME
                                   ? Section({Record("Me", 0, 9), Record("Mate", 1), Record("Broken", 2, 1, true)})
                                   : s->ToRecord());
        }
    }
    auto bytes = engine::nrbf::Write(engine::nrbf::MakeList(Data::SaveFormat::SECTION_TYPE, Data::SaveFormat::Library(), sections));
    ASSERT_TRUE(bytes);
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // next engine reads it.
    std::ofstream(dir.SaveFile(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.Get().data()), std::streamsize(bytes.Get().size()));

    engine::Engine eng;
    auto* root = Data::test::CreateDataRoot(eng);
    EXPECT_EQ(root->moneyData->Money(), 321);
    ASSERT_NE(root->skillData->GetPlayerStats(), nullptr);
    EXPECT_EQ(root->skillData->GetPlayerStats()->Level(), 9);
    EXPECT_EQ(root->skillData->characters.Count(), 2);
    bool keptAside = false;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        keptAside |= e.path().filename().string() != "deer.dat";
    EXPECT_TRUE(keptAside) << "the file with the lost record is kept for the player";
}
