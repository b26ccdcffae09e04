// The quest list as content gives it: the shipped file, and entries the content got wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/quests/LevelCollectItemsTime.h"
#include "game/quests/LevelKill.h"
#include "game/quests/LevelMiniGame.h"
#include "game/quests/LevelRace.h"
#include "game/quests/LevelReachPoint.h"
#include "game/quests/QuestController.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick::Data::Levels;
using Fernwick::Localization::LocalizationService;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are on disk, so the parser sees the file's own bytes. A
// path that cannot be opened gives an empty string instead of an error, so a missing table shows
// up later as missing keys.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The keys of a language: the main table and the quests' own.
std::set<std::string> KeysOf(const std::string& language) {
    std::set<std::string> keys;
    fs::path content = engine::Resources::ContentRoot();
    // Both files feed one set, so a key counts as present whichever of the two holds it.
    for (auto path : {content / "Localization" / (language + ".txt"), content / "Localization/quests" / (language + ".txt")})
        for (auto& [key, text] : LocalizationService::ParseTable(ReadFile(path), path.string())) keys.insert(key);
    return keys;
}

// Gathers each localization key a quest can show, for the per-language check below. The casts are
// separate ifs, not an else chain, so an object that matches several of these types contributes
// the keys of each. A new kind with text keys of its own needs a line here, or its missing texts
// go unnoticed.
std::vector<std::string> KeysOf(const Level& l) {
    std::vector<std::string> keys{l.description};
    if (auto* k = dynamic_cast<const LevelCollectItems*>(&l)) keys.push_back(k->itemLocalizationName);
    if (auto* k = dynamic_cast<const LevelCollectItemsTime*>(&l)) keys.push_back(k->loseMessage);
    if (auto* k = dynamic_cast<const LevelKill*>(&l)) keys.push_back(k->specialNameLocalizationName);
    if (auto* k = dynamic_cast<const LevelReachPoint*>(&l)) keys.push_back(k->shortDescriptionLocalizationKey);
    // The comma makes both pushes one statement under the if, which is where k is in scope.
    if (auto* k = dynamic_cast<const LevelRace*>(&l)) keys.push_back(k->shortDescriptionLocalizationKey), keys.push_back(k->loseMessage);
    if (auto* k = dynamic_cast<const LevelMiniGame*>(&l)) keys.push_back(k->shortDescriptionLocalizationKey), keys.push_back(k->loseMessage);
    return keys;
}

} // namespace

TEST(QuestContent, TheShippedListReadsCleanlyWithThreeQuestsOfEveryPlayableKindAndTextsInEveryLanguage) {
    // The capture has to exist before Load, or the messages written while reading would not be
    // counted.
    engine::LogCapture log;
    auto data = LevelData::Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    // Stops here on an empty list, because the loops over the quests would then check nothing.
    ASSERT_GT(data->Count(), 0);
    std::map<std::string, int> kinds;
    for (auto& l : data->levels) {
        ++kinds[l->KindName()];
        EXPECT_TRUE(l->IsValid()) << l->description << ": " << l->invalidReason;
        EXPECT_EQ(l->startedTimes, 0);
    }
    // A kind absent from the file reads as 0 through operator[] and fails the comparison. Kinds
    // outside this list and the tutorial check below, such as LevelMiniGame, may appear any number
    // of times.
    for (const char* kind : {"LevelCollectCoins", "LevelCollectItems", "LevelCollectItemsTime", "LevelKill", "LevelScores",
                             "LevelScoresTime", "LevelReachPoint", "LevelRace"})
        EXPECT_GE(kinds[kind], 3) << kind;
    EXPECT_EQ(kinds["LevelTutorial"], 1) << "the first play's lessons are a quest of their own";

    for (const char* language : {"English", "Russian", "Chinese"}) {
        auto keys = KeysOf(language);
        for (auto& l : data->levels)
            for (auto& key : KeysOf(*l)) EXPECT_TRUE(keys.count(key)) << language << " has no text for " << key;
    }
}

TEST(QuestContent, ABrokenEntryIsReportedNeverOfferedAndKeepsItsPlace) {
    engine::LogCapture log;
    // Entries 0 and 7 are the usable ones. Among the others are a negative goal (1), an unknown
    // kind (2), a bare number in place of an object (3), a kill quest that asks for a special name
    // but gives none (4) and a time limit of zero (5). The misspelt extra field in entry 7 costs
    // only a warning.
    auto data = LevelData::FromJson(R"({"quests": [
        {"kind": "LevelCollectCoins", "description": "qCoins1Desc", "reward": 10, "xpReward": 5, "needCoins": 2},
        {"kind": "LevelCollectCoins", "description": "qCoins2Desc", "reward": 10, "xpReward": 5, "needCoins": -1},
        {"kind": "LevelTeleport", "description": "x", "reward": 1, "xpReward": 1},
        7,
        {"kind": "LevelKill", "description": "qWolvesDesc", "reward": 1, "xpReward": 1, "needKills": 2,
         "needToKillSpecialName": true, "specialNameLocalizationName": "animalWolves"},
        {"kind": "LevelScoresTime", "description": "qScoreRushDesc", "reward": 1, "xpReward": 1, "needScores": 5, "time": 0},
        {"kind": "LevelTutorial", "description": "qTrailDesc", "reward": 1, "xpReward": 1},
        {"kind": "LevelScores", "description": "qScore1Desc", "reward": 80, "xpReward": 50, "needScores": 300, "needscores": 1}
    ]})",
                                    "quests/test.json");
    // Even the bare number takes a slot, so an index in levels equals the position in the JSON
    // array. The quest numbers in the log and the indexes used below depend on that.
    ASSERT_EQ(data->Count(), 8);
    std::vector<bool> valid;
    for (auto& l : data->levels) valid.push_back(l->IsValid());
    EXPECT_EQ(valid, (std::vector<bool>{true, false, false, false, false, false, false, true}));
    // The opening bracket after the number ends it, so a message about quest 10 could not pass for
    // quest 1.
    for (int broken : {1, 2, 3, 4, 5, 6})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "quests/test.json: quest " + std::to_string(broken) + " ("))
            << broken;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown field 'needscores'"));
    EXPECT_EQ((*data)[7].description, "qScore1Desc");

    // The world takes over the list and data is null from here on, which is why levels is read
    // back from the root.
    Fernwick::QuestTest::World w(std::move(data));
    auto& controller = *w.screens.questController;
    auto& levels = w.root->levelData->levels;
    for (int i = 0; i < 20; ++i) {
        Level* offered = controller.ChooseQuest();
        ASSERT_NE(offered, nullptr);
        EXPECT_TRUE(offered == levels[0].get() || offered == levels[7].get());
    }
    // Each choice counts one offer, so twenty choices add exactly twenty to the two usable quests.
    // The broken ones stay at 0, the lowest count of all, and still are not picked.
    EXPECT_EQ(levels[0]->startedTimes + levels[7]->startedTimes, 20);
    for (int broken : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(levels[size_t(broken)]->startedTimes, 0);
}

TEST(QuestContent, AnUnreadableListGivesNoQuestsAndSaysWhy) {
    struct Case {
        const char* text;
        const char* says;
    };
    for (Case c : {Case{"{\"quests\": [", "not valid JSON"}, Case{"[1, 2]", "expected an object"},
                   Case{"{\"quests\": {}}", "expected an object"}}) {
        // Each case gets its own capture, so a message from one cannot satisfy the next.
        engine::LogCapture log;
        auto data = LevelData::FromJson(c.text, "quests/bad.json");
        EXPECT_EQ(data->Count(), 0) << c.text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.says)) << c.text;
    }
    engine::LogCapture log;
    EXPECT_EQ(LevelData::Load("quests/none-such.json")->Count(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "none-such.json"));
}
