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
    for (const Case& c : std::vector<Case>{{"{", "q.json: not valid JSON"},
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
