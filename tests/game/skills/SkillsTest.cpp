/*
 * Checks the rules of levelling and the records that carry them. The experience table says how
 * much each level needs; a character record takes experience, turns it into levels and skill
 * points, and raises events; an observable list holds the records and reports changes to the
 * family. The last test joins these through the controller, which passes experience to the
 * player's record in the data root. Several tests pin the order of events or their absence, since
 * subscribers depend on it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/GameData.h"
#include "game/skills/ExperienceTable.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillData.h"
#include "game/utils/ObservableList.h"
#include "tests/game/data/SaveTestSupport.h"

using namespace Fernwick::Skills;
using CharacterSkills = SkillData::CharacterSkills;
using CharType = SkillData::CharType;
using Gender = SkillData::Gender;

namespace {

// Level changes and experience changes of one record, in the order they were raised.
struct Recorder {
    std::vector<std::string> events;
    // The callbacks capture this object's address, so a recorder must stay in place and outlive
    // the last change made to its record.
    explicit Recorder(CharacterSkills& c) {
        c.LevelChanged.AddCallback([this](int level) { events.push_back("level " + std::to_string(level)); });
        c.XpChanged.AddCallback([this] { events.push_back("xp"); });
        c.SkillPointsChanged.AddCallback([this] { events.push_back("points"); });
    }
};

} // namespace

TEST(ExperienceTable, TheShippedContentGivesTheNeedOfEveryLevel) {
    engine::LogCapture log;
    const auto table = ExperienceTable::Parse(*engine::Resources::LoadText(ExperienceTable::CONTENT_PATH),
                                              ExperienceTable::CONTENT_PATH);
    // Parse falls back to the built-in table on a bad file, so the comparison below could pass
    // without the content being read; an empty error log rules that out.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(table.levelXpTable, ExperienceTable::Default().levelXpTable);
    EXPECT_EQ(table.levelXpTable.size(), size_t{SkillData::MAX_LEVEL_DETERMINED_IN_TABLE});
    // The need is flat at 6900 from level 19 to 21, then grows by 6900 a level: level 22 needs 2 *
    // 6900 = 13800 and level 23 needs 3 * 6900 = 20700.
    for (auto [level, need] : std::initializer_list<std::pair<int, int>>{
             {1, 100}, {2, 150}, {19, 6900}, {20, 6900}, {21, 6900}, {22, 13800}, {23, 20700}})
        EXPECT_EQ(table.NeedXpForLevelUp(level), need) << level;
    int total = 0;
    for (int level = 1; level < 20; ++level) total += table.NeedXpForLevelUp(level);
    EXPECT_EQ(total, 37675);
    // The linear growth would overflow 32 bits at such a level, so the result is clamped to the
    // largest value.
    EXPECT_EQ(table.NeedXpForLevelUp(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max());
}

TEST(ExperienceTable, AMalformedFileIsLoggedWithItsFieldAndTheBuiltInTableIsUsed) {
    struct Case {
        const char* json;
        const char* field;
    };
    // A list entry is reported with its index: a zero need or a number written as a string at
    // position 1 gives levelXpTable[1]. A list with one entry is reported as a whole, and text
    // that is no JSON object as (file).
    for (Case c : {Case{"{not json", "(file)"}, Case{"[1, 2]", "(file)"},
                   Case{R"({"xpAtTableEnd": 5, "xpPerLevelAfterTable": 5})", "levelXpTable"},
                   Case{R"({"levelXpTable": [50], "xpAtTableEnd": 5, "xpPerLevelAfterTable": 5})", "levelXpTable"},
                   Case{R"({"levelXpTable": [50, 0, 10], "xpAtTableEnd": 5, "xpPerLevelAfterTable": 5})", "levelXpTable[1]"},
                   Case{R"({"levelXpTable": [50, "100"], "xpAtTableEnd": 5, "xpPerLevelAfterTable": 5})", "levelXpTable[1]"},
                   Case{R"({"levelXpTable": [50, 100], "xpPerLevelAfterTable": 5})", "xpAtTableEnd"},
                   Case{R"({"levelXpTable": [50, 100], "xpAtTableEnd": 5, "xpPerLevelAfterTable": -3})", "xpPerLevelAfterTable"}}) {
        engine::LogCapture log;
        const auto table = ExperienceTable::Parse(c.json, "skills/test.json");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("skills/test.json: ") + c.field + ":")) << c.json;
        EXPECT_EQ(table.levelXpTable, ExperienceTable::Default().levelXpTable) << c.json;
        // The fallback replaces everything and not just the bad field: the 5 that some of these
        // files give for the table's end must not survive.
        EXPECT_EQ(table.NeedXpForLevelUp(20), 6900);
    }
}

TEST(CharacterSkills, ExperiencePastTheNeedGivesALevelThenTheChange) {
    CharacterSkills c("Player", CharType::Player, Gender::Male);
    // Comes before the recorder is attached, so the events below belong to the second call alone.
    c.AddXp(90);
    Recorder r(c);
    c.AddXp(20);
    EXPECT_EQ(c.Level(), 2);
    // 90 + 20 = 110, less the 100 that level 1 needs.
    EXPECT_EQ(c.CurrentXp(), 10);
    EXPECT_EQ(c.SkillPointsAvailable(), 1);
    // Gaining a point raises no points event; spending one does.
    EXPECT_EQ(r.events, (std::vector<std::string>{"level 2", "xp"}));
}

TEST(CharacterSkills, ABigRewardGivesOneLevelAndKeepsTheRestForTheNextCall) {
    CharacterSkills c("Player", CharType::Player, Gender::Male);
    Recorder r(c);
    c.AddXp(500);
    EXPECT_EQ(c.Level(), 2);
    // 500 - 100 = 400 would also cover level 2's need of 150, yet a call stops after one level.
    EXPECT_EQ(c.CurrentXp(), 400);
    EXPECT_EQ(c.SkillPointsAvailable(), 1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"level 2", "xp"}));

    r.events.clear();
    c.AddXp(1);  // 401 >= 150 needed to leave level 2
    EXPECT_EQ(c.Level(), 3);
    // 401 - 150 = 251 carries over once more.
    EXPECT_EQ(c.CurrentXp(), 251);
    EXPECT_EQ(c.SkillPointsAvailable(), 2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"level 3", "xp"}));
}

TEST(CharacterSkills, NothingOrLessExperienceChangesNothing) {
    CharacterSkills c("Player", CharType::Player, Gender::Male);
    Recorder r(c);
    c.AddXp(0);
    c.AddXp(-5);
    EXPECT_EQ(c.CurrentXp(), 0);
    EXPECT_EQ(c.Level(), 1);
    EXPECT_TRUE(r.events.empty());
}

TEST(CharacterSkills, HugeRewardsNeverOverflow) {
    CharacterSkills c("Player", CharType::Player, Gender::Male);
    const int32_t most = std::numeric_limits<int32_t>::max();
    for (int call = 1; call <= 3; ++call) {
        // The first call leaves the maximum less 100, so a plain 32-bit sum in the second would
        // overflow. Each call must still give exactly one level and never a negative remainder.
        c.AddXp(most);
        EXPECT_EQ(c.Level(), 1 + call);
        EXPECT_GE(c.CurrentXp(), 0);
    }
}

TEST(CharacterSkills, ASkillPointIsSpentOnlyWhenOneIsAvailable) {
    CharacterSkills c("Player", CharType::Player, Gender::Male);
    Recorder r(c);
    c.AddSkillPoint(SkillData::Skill::Attack);
    EXPECT_EQ(c.AttackSkillPoints(), 0);
    // A refused spend is silent as well as without effect.
    EXPECT_TRUE(r.events.empty());

    for (int xp : {100, 150, 225}) c.AddXp(xp);  // three levels, three points
    // Drops the level and experience events of the set-up, leaving just those of the spending.
    r.events.clear();
    c.AddSkillPoint(SkillData::Skill::Attack);
    c.AddSkillPoint(SkillData::Skill::Life);
    c.AddSkillPoint(SkillData::Skill::Energy);
    // The fourth spend finds no point left, so energy stays at 1 and three events are recorded,
    // not four.
    c.AddSkillPoint(SkillData::Skill::Energy);
    EXPECT_EQ(c.AttackSkillPoints(), 1);
    EXPECT_EQ(c.LifeSkillPoints(), 1);
    EXPECT_EQ(c.EnergySkillPoints(), 1);
    EXPECT_EQ(c.SkillPointsAvailable(), 0);
    EXPECT_EQ(r.events, (std::vector<std::string>{"points", "points", "points"}));
}

TEST(CharacterSkills, ACopyHasTheValuesButNotTheSubscribers) {
    CharacterSkills c("Bambi", CharType::Baby, Gender::Female);
    c.AddXp(130);
    c.avatarNum = 3;
    int raised = 0;
    c.XpChanged.AddCallback([&] { ++raised; });
    CharacterSkills copy(c);
    // Changing the copy must not reach the original's subscriber; the copy then holds 130 - 100 +
    // 1 = 31.
    copy.AddXp(1);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(copy.Name(), "Bambi");
    EXPECT_EQ(copy.Level(), 2);
    EXPECT_EQ(copy.CurrentXp(), 31);
    EXPECT_EQ(copy.avatarNum, 3);
    EXPECT_EQ(copy.charType, CharType::Baby);
    EXPECT_EQ(copy.gender, Gender::Female);
}

TEST(SkillData, FindsThePlayerTheConsortAndRecordsByType) {
    SkillData data;
    EXPECT_EQ(data.GetPlayerStats(), nullptr);
    EXPECT_TRUE(data.HasNoCosort());
    auto baby1 = std::make_shared<CharacterSkills>("Bambi", CharType::Baby, Gender::Male);
    auto player = std::make_shared<CharacterSkills>("Player", CharType::Player, Gender::Male);
    auto baby2 = std::make_shared<CharacterSkills>("Gobo", CharType::Baby, Gender::Female);
    data.characters.AddRange(std::vector{baby1, player, baby2});
    EXPECT_EQ(data.GetPlayerStats(), player);
    // Records come back in list order, with the player between them skipped.
    EXPECT_EQ(data.GetCharsOfType(CharType::Baby), (std::vector{baby1, baby2}));
    EXPECT_TRUE(data.GetCharsOfType(CharType::Consort).empty());
    EXPECT_TRUE(data.HasNoCosort());
    data.characters.Add(std::make_shared<CharacterSkills>("Faline", CharType::Consort, Gender::Female));
    EXPECT_FALSE(data.HasNoCosort());
}

TEST(ObservableList, ReportsSingleAdditionsAndRemovalsOnly) {
    Fernwick::Utils::ObservableList<int> list;
    int added = 0, removed = 0;
    list.Added.AddCallback([&] { ++added; });
    list.Removed.AddCallback([&] { ++removed; });
    list.Add(4);
    list.AddRange(std::vector{5, 4, 6});
    // The list is 4, 5, 4, 6 here; the later 4 must stay.
    EXPECT_TRUE(list.Remove(4));   // the first equal one
    EXPECT_FALSE(list.Remove(9));  // nothing removed, nothing reported
    EXPECT_EQ(list.Items(), (std::vector{5, 4, 6}));
    // Clearing is silent like AddRange, so the removal count stays at the one from Remove.
    list.Clear();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(SkillData, ReplacingTheCharactersRaisesNothingAndDropsTheOldSubscribers) {
    SkillData data;
    int events = 0;
    data.characters.Added.AddCallback([&] { ++events; });
    data.ReplaceCharacters({std::make_shared<CharacterSkills>("Player", CharType::Player, Gender::Male)});
    // Add normally raises Added, but the callback was dropped with the old list. Code that watches
    // the characters has to subscribe again after a replacement.
    data.characters.Add(std::make_shared<CharacterSkills>("Faline", CharType::Consort, Gender::Female));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(data.characters.Count(), 2);
}

TEST(SkillController, AddsExperienceToThePlayerRecordOfTheDataRoot) {
    Fernwick::Data::test::TempDataDir dir;
    engine::Engine eng;
    auto* root = eng.CreateGameObject("GameData")->AddComponent<Fernwick::Data::GameData>();
    // The default save supplies the player record, so it has to be loaded before the frame in
    // which the controller looks that record up.
    root->saveData->LoadDefault();
    auto* controller = eng.CreateGameObject("Skills")->AddComponent<SkillController>();
    eng.Step(1 / 60.f);
    // Compares pointers: the controller must share the data root's record, not hold a copy, or
    // experience would miss the saved data.
    ASSERT_EQ(controller->playerSkills, root->skillData->GetPlayerStats());
    controller->AddXpToPlayer(120);
    EXPECT_EQ(controller->playerSkills->Level(), 2);
    // 120 less the 100 needed for level 1.
    EXPECT_EQ(controller->playerSkills->CurrentXp(), 20);
}
