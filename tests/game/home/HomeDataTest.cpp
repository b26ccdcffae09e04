/*
 * Checks how the home's improvement list is read from JSON text and how the bonuses of bought
 * entries add up. Each test hands Parse its own text and a name for the log lines, so the cases
 * need no file on disk.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/home/HomeData.h"

using Fernwick::Data::Home::HomeData;
using Fernwick::Data::Home::ImprovementType;

TEST(HomeData, OnlyBoughtImprovementsOfTheTypeAddUp) {
    HomeData d = HomeData::Parse(R"({"improvements": [
        {"name": "a", "type": "Life", "improveValue": 10, "price": 5},
        {"name": "b", "type": "Life", "improveValue": 7, "price": 5},
        {"name": "c", "type": "Life", "improveValue": 100, "price": 5},
        {"name": "d", "type": "Speed", "improveValue": 3, "price": 5}]})",
                                 "test.json");
    ASSERT_EQ(d.improvements.size(), 4u);
    EXPECT_EQ(d.GetAllValueBonusesOfImprovement(ImprovementType::Life), 0);
    d.improvements[0].bought = d.improvements[1].bought = d.improvements[3].bought = true;
    // 10 and 7 make 17; the third Life entry, worth 100, is not bought and would stand out in the
    // sum.
    EXPECT_EQ(d.GetAllValueBonusesOfImprovement(ImprovementType::Life), 17);
    EXPECT_EQ(d.GetAllValueBonusesOfImprovement(ImprovementType::Speed), 3);
    EXPECT_EQ(d.GetAllValueBonusesOfImprovement(ImprovementType::Swim), 0);
}

TEST(HomeData, ABrokenEntryKeepsItsPlaceButCanNeitherBeBoughtCheaplyNorGiveABonus) {
    engine::LogCapture log;
    HomeData d = HomeData::Parse(R"({"improvements": [
        {"name": "ok", "type": "Attack", "improveValue": 4, "price": 50},
        {"name": "badType", "type": "Flying", "improveValue": 4, "price": 50},
        7,
        {"name": "badPrice", "type": "Swim", "improveValue": 2, "price": -3},
        {"name": "last", "type": "Energy", "improveValue": 9, "price": 10},
        {"name": "ok", "type": "Life", "improveValue": 1, "price": 5}]})",
                                 "home.json");
    ASSERT_EQ(d.improvements.size(), 6u) << "positions are the save's identities";
    EXPECT_EQ(d.improvements[4].name, "last");
    EXPECT_EQ(d.improvements[1].improveValue, 0);
    // The bare 7 and the negative price both get the highest price, so neither entry can be had
    // for little.
    EXPECT_EQ(d.improvements[2].price, HomeData::MAX_PRICE);
    EXPECT_EQ(d.improvements[3].price, HomeData::MAX_PRICE);
    // One error each for the unknown type, the bare 7, the price of -3 and the repeated name; the
    // repeated entry still holds its place as the sixth.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains("home.json: improvements[1]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "home.json: improvements[5]: \"ok\" is listed before"));
}

TEST(HomeData, AnUnusableFileFallsBackToTheBuiltInListWithALogLine) {
    // In turn: no JSON, a list at the top level, an empty list, and a number in place of the list.
    for (const char* text : {"not json", "[]", R"({"improvements": []})", R"({"improvements": 3})"}) {
        engine::LogCapture log;
        HomeData d = HomeData::Parse(text, "home.json");
        EXPECT_EQ(d.improvements.size(), HomeData::Default().improvements.size()) << text;
        EXPECT_TRUE(log.Contains("home.json")) << text;
    }
}
