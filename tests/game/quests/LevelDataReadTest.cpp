/*
 * Feeds quest lists to LevelData, as JSON text and as files, and checks what comes back. ReadJson
 * and Read return a result that holds either the list or an error text, so the tests assert on it
 * before they call Get. FromJson takes the same text but hands back a list even on failure, with
 * no entries in it and the reason in the log. Broken syntax inside a list is different again: the
 * read succeeds, and the damage shows in IsValid and in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/quests/LevelData.h"

using Fernwick::Data::Levels::LevelData;

TEST(LevelDataRead, AFileThatIsNoQuestListFailsAndTheFallbackOffersNoQuest) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The lone brace is one character long, so the error is expected at column 2, where the text
    // ends. The other two texts are valid JSON of the wrong shape, so their message gives no
    // position.
    for (const Case& c : std::vector<Case>{{"{", "q.json: not valid JSON at line 1, column 2"},
                                           {"{\"quests\": 3}", "q.json: expected an object with a \"quests\" list"},
                                           {"[]", "q.json: expected an object with a \"quests\" list"}}) {
        auto read = LevelData::ReadJson(c.text, "q.json");
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.Error(), c.error);
        engine::LogCapture log;
        EXPECT_EQ(LevelData::FromJson(c.text, "q.json")->Count(), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(c.error) + "; no quest is offered"));
    }
    EXPECT_EQ(LevelData::Read("quests/none.json").Error(), "quests/none.json: no quest list could be read");
}

TEST(LevelDataRead, AnEmptyListIsAValidListAndTheShippedListReads) {
    auto empty = LevelData::ReadJson("{\"quests\": []}", "q.json");
    ASSERT_TRUE(empty) << empty.Error();
    EXPECT_EQ(empty.Get()->Count(), 0);
    auto shipped = LevelData::Read(LevelData::CONTENT_PATH);
    ASSERT_TRUE(shipped) << shipped.Error();
    EXPECT_GT(shipped.Get()->Count(), 0);
}

// A slip in the file's syntax costs the entries it touches, each keeping its place, unusable;
// the rest are read as usual, and the log names the file and the line of each damage.
TEST(LevelDataRead, ASyntaxSlipCostsOnlyTheEntriesItTouches) {
    // Entries 0 to 3 line up with the positions in each valid list below. Each from text must
    // occur here exactly, line break included, or the search stops the test.
    const std::string good = R"({"quests": [
  {"kind": "LevelCollectCoins", "description": "qCoins1Desc", "reward": 10, "xpReward": 5,
   "needCoins": 2},
  {"kind": "LevelScores", "description": "qScore1Desc", "reward": 80, "xpReward": 50,
   "needScores": 300},
  {"kind": "LevelKill", "description": "qHunt1Desc", "reward": 80, "xpReward": 60, "needKills": 3,
   "needToKillSpecialName": false, "specialNameLocalizationName": "animalsAny"},
  {"kind": "LevelReachPoint", "description": "qTrailDesc", "reward": 70, "xpReward": 50,
   "shortDescriptionLocalizationKey": "qTrailShort", "levelPrefabs": ["T_qTrail"]}
]})";
    struct Case {
        const char* slip;
        const char* from;
        const char* to;
        std::vector<bool> valid;
    };
    // An entry survives if the slip lies outside its braces. The comma lost after entry 0 leaves
    // all four usable, while the brace lost from entry 1 costs that entry alone, although its text
    // then runs into entry 2.
    const std::vector<Case> cases = {
        {"a comma lost between two entries", "\"needCoins\": 2},", "\"needCoins\": 2}", {true, true, true, true}},
        {"an entry's closing brace lost", "\"needScores\": 300},", "\"needScores\": 300,", {true, false, true, true}},
        {"a text's closing quote lost", "\"qHunt1Desc\"", "\"qHunt1Desc", {true, true, false, true}},
        {"an entry's opening brace lost", "{\"kind\": \"LevelCollectCoins\"", "\"kind\": \"LevelCollectCoins\"",
         {false, true, true, true}},
        {"a stray word", "\"reward\": 70,", "\"reward\": 70 x,", {true, true, true, false}},
        {"a template list's bracket lost", "[\"T_qTrail\"]}", "[\"T_qTrail\"}", {true, true, true, false}},
        {"a comma after the last entry", "[\"T_qTrail\"]}", "[\"T_qTrail\"]},", {true, true, true, true}},
        {"the list's closing bracket lost", "]}\n]}", "]}\n}", {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        std::string text = good;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        engine::LogCapture log;
        auto read = LevelData::ReadJson(text, "quests/test.json");
        ASSERT_TRUE(read) << read.Error();
        const auto& data = *read.Get();
        std::vector<bool> valid;
        for (auto& l : data.levels) valid.push_back(l->IsValid());
        // Comparing whole vectors also checks the number of entries: a damaged one that was
        // dropped would move the later ones up and fail here.
        EXPECT_EQ(valid, c.valid);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "quests/test.json: not valid JSON at line "));
        for (size_t i = 0; i < c.valid.size(); ++i)
            EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                                   "quests/test.json: quest " + std::to_string(i) + " (damaged): not valid JSON at line "),
                      !c.valid[i])
                << i;
        // The EXPECT above does not stop the test, so the count guards the index. A damaged entry
        // keeps none of its text: the stray word comes after qTrailDesc, yet the description is
        // empty.
        if (data.Count() == 4) EXPECT_EQ(data[3].description, c.valid[3] ? "qTrailDesc" : "");
    }
}
