/*
 * Drives achievements through real reports and checks when they count, complete, announce and pay.
 * A test builds a World around a hand-made list, starts the listening, sends events through the
 * hub or the money data, and reads the achievement's fields or claims its reward. Subscribing to
 * Achieved comes before listening, because the start of listening can itself announce. The
 * fixture's data folder outlives a World, so a second World in the same test finds what the first
 * one saved. The content tests at the end only parse JSON and read the log, without an engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/achievements/AchievementData.h"
#include "game/achievements/AchievementInfo.h"
#include "game/achievements/AchievementKilled.h"
#include "game/core/GameState.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "tests/game/data/SaveTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace Fernwick::Data;
using Fernwick::Data::Achievement::AchievementData;
using Fernwick::Data::Achievement::AchievementInfo;
using Fernwick::Game::GameState;

namespace {

// A data root whose achievement list is `list`, and a hub to report to.
struct World {
    engine::Engine eng;
    GameData* root = nullptr;
    GameState* hub = nullptr;

    // The list is filled inside the callback of CreateDataRoot, not afterwards: the restart test
    // expects saved progress to be in the list as soon as the World is built, before Listen.
    explicit World(std::function<void(AchievementData&)> list) {
        root = test::CreateDataRoot(eng, {}, [&](GameData& d) {
            d.achievementData = std::make_unique<AchievementData>();
            list(*d.achievementData);
        });
        hub = eng.CreateGameObject("Hub")->AddComponent<GameState>();
    }
    Fernwick::Data::Achievement::Achievement& At(size_t i) { return *root->achievementData->achievements[i]; }
    // Kept out of the constructor so that a test can subscribe to Achieved first and not miss an
    // announcement made while listening starts.
    void Listen() { root->achievementData->StartListen(*hub); }
    int Money() const { return root->moneyData->Money(); }
};

// One achievement of a kind with a target and a reward.
std::function<void(AchievementData&)> One(const char* kind, int need, int reward = 25) {
    // Captures by value, so the returned function outlives this call and can fill several Worlds
    // in turn. Only the pointer `kind` is copied, not its text, so pass a literal or other text
    // that lives as long.
    return [=](AchievementData& d) {
        auto a = AchievementData::MakeKind(kind);
        a->achievementName = std::string("ach") + kind;
        a->needAchievementVal = need;
        a->reward = reward;
        d.achievements.push_back(std::move(a));
    };
}

// `report` must raise the achievement's value by exactly one per call, since the threshold test
// counts calls.
struct KindCase {
    const char* kind;
    std::function<void(World&)> report;
};

// Coins and food are reported as the current amount plus one. A coin goal follows the balance and
// not the number of changes, so four reports give 4 only because a new World starts with no coins.
const std::vector<KindCase>& KindCases() {
    static const std::vector<KindCase> cases = {
        {"BabyGrowsUp", [](World& w) { w.hub->BabyGrowsUp(); }},
        {"BabyMake", [](World& w) { w.hub->BabyMade(); }},
        {"FoodCount", [](World& w) { w.root->moneyData->SetFood(w.root->moneyData->Food() + 1); }},
        {"GoldCount", [](World& w) { w.root->moneyData->SetMoney(w.root->moneyData->Money() + 1); }},
        {"HatBought", [](World& w) { w.hub->HatBeenBought(); }},
        {"HomeImprovement", [](World& w) { w.hub->ImprovementBought(); }},
        {"Killed", [](World& w) { w.hub->AddBotKilled("Wolf"); }},
        {"PlayerDeath", [](World& w) { w.hub->CharDied(); }},
        {"SkinBought", [](World& w) { w.hub->SkinBeenBought(); }},
    };
    return cases;
}

// Console output is a process-wide switch, so TearDown has to turn it back on for the tests that
// follow. Each test gets a new fixture and with it a new data folder, so no save leaks from one
// test into the next.
class Achievements : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    test::TempDataDir dir;
};

} // namespace

TEST_F(Achievements, EveryCountingKindCompletesAtItsThresholdAndAnnouncesOnce) {
    for (const auto& c : KindCases()) {
        SCOPED_TRACE(c.kind);
        World w(One(c.kind, 3));
        int announced = 0;
        auto sub = w.At(0).Achieved.Subscribe([&](auto*) { ++announced; });
        w.Listen();
        c.report(w);
        c.report(w);
        EXPECT_FALSE(w.At(0).completed);
        EXPECT_EQ(announced, 0);
        c.report(w);
        EXPECT_TRUE(w.At(0).completed);
        EXPECT_EQ(announced, 1);
        c.report(w);  // still counting, never announcing again
        EXPECT_EQ(w.At(0).achievementVal, 4);
        EXPECT_EQ(announced, 1);
        // From here a report must change nothing: the value stays at the 4 reached above.
        w.root->achievementData->StopListen();
        c.report(w);
        EXPECT_EQ(w.At(0).achievementVal, 4);
    }
}

TEST_F(Achievements, AKillAchievementWithASpecialNameCountsOnlyThatExactName) {
    World w([](AchievementData& d) {
        auto a = std::make_unique<Achievement::AchievementKilled>();
        a->needSpecialName = true;
        a->specialName = "Wolf";
        // Five is more than the two kills that count, so the target is not reached and plays no
        // part here.
        a->needAchievementVal = 5;
        d.achievements.push_back(std::move(a));
    });
    w.Listen();
    // "WolfCub" would slip through a prefix match and "wolf" through one that ignores case. Only
    // the two exact "Wolf" entries may count, giving 2.
    for (const char* name : {"WolfCub", "wolf", "Wolf", "Fox", "Wolf"}) w.hub->AddBotKilled(name);
    EXPECT_EQ(w.At(0).achievementVal, 2);
}

TEST_F(Achievements, ALevelReachedInAnEarlierRunIsAnnouncedWhenTheSceneStarts) {
    World w(One("PlayerGetLevel", 2));
    // The XP comes before Listen, so no report of the level-up can reach the achievement. The 2
    // must be read from the player's state when listening starts.
    w.root->skillData->GetPlayerStats()->AddXp(1000);  // level 2
    int announced = 0;
    auto sub = w.At(0).Achieved.Subscribe([&](auto*) { ++announced; });
    w.Listen();
    EXPECT_EQ(w.At(0).achievementVal, 2);
    EXPECT_EQ(announced, 1);
}

TEST_F(Achievements, ACoinGoalThatFellBackCannotBeClaimedUntilReachedAgainAndIsNotAnnouncedTwice) {
    World w(One("GoldCount", 500, 40));
    int announced = 0;
    auto sub = w.At(0).Achieved.Subscribe([&](auto*) { ++announced; });
    w.Listen();
    w.root->moneyData->SetMoney(500);
    w.root->moneyData->SetMoney(300);
    // `completed` stays set after the balance drops to 300, so Claim can't rely on it alone and
    // must also look at the present value against the 500 needed.
    EXPECT_TRUE(w.At(0).completed);
    EXPECT_FALSE(AchievementInfo::Claim(w.At(0)));
    EXPECT_EQ(w.Money(), 300);
    w.root->moneyData->SetMoney(500);
    EXPECT_TRUE(AchievementInfo::Claim(w.At(0)));
    // 500 plus the reward of 40. The second climb to 500 made the goal claimable again without a
    // second announcement.
    EXPECT_EQ(w.Money(), 540);
    EXPECT_EQ(announced, 1);
}

// Three Worlds share one data folder and stand for three runs: the first saves 2 of 3 deaths, the
// second reaches 3 and claims, the third finds the claim already made.
TEST_F(Achievements, OneBelowTheTargetAtARestartCompletesOnTheNextReportAndPaysOnceForGood) {
    auto deaths = One("PlayerDeath", 3, 70);
    {
        // The block ends this World before the next is built, so progress can pass between them
        // only through the save file.
        World w(deaths);
        w.Listen();
        w.hub->CharDied();
        w.hub->CharDied();
        ASSERT_TRUE(w.root->saveData->Save());
    }
    {
        World w(deaths);
        EXPECT_EQ(w.At(0).achievementVal, 2);
        int announced = 0;
        auto sub = w.At(0).Achieved.Subscribe([&](auto*) { ++announced; });
        w.Listen();
        w.hub->CharDied();
        EXPECT_EQ(announced, 1);
        // Taken after the completing death and before the claim, so the difference of 70 is the
        // claim's alone.
        const int before = w.Money();
        EXPECT_TRUE(AchievementInfo::Claim(w.At(0)));
        EXPECT_FALSE(AchievementInfo::Claim(w.At(0)));
        EXPECT_EQ(w.Money(), before + 70);
    }
    World w(deaths);  // the claim saved at once
    // The second run never called Save itself, so this flag can be set here only if Claim wrote
    // the file.
    EXPECT_TRUE(w.At(0).acquired);
    EXPECT_TRUE(w.At(0).completed);
    const int before = w.Money();
    w.Listen();
    w.hub->CharDied();
    EXPECT_EQ(w.At(0).achievementVal, 3);  // a claimed achievement no longer listens
    EXPECT_FALSE(AchievementInfo::Claim(w.At(0)));
    EXPECT_EQ(w.Money(), before);
}

TEST_F(Achievements, TheRowsClaimButtonPaysOnceHoweverOftenItIsPressed) {
    World w(One("PlayerDeath", 1, 30));
    w.Listen();
    w.hub->CharDied();
    engine::Engine::BuildScope scope(w.eng);
    auto* go = w.eng.CreateGameObject("Row");
    auto* button = go->AddComponent<engine::Button>();
    auto* row = go->AddComponent<AchievementInfo>();
    // Assigned before Setup, which names the button's object after the achievement and ties its
    // clicks to the claim.
    row->achieveButton = button;
    row->Setup(nullptr, &w.At(0));
    EXPECT_EQ(button->gameObject().name(), "AchievementClaimButton_achPlayerDeath");
    button->onClick.Invoke();
    button->onClick.Invoke();
    // One reward of 30 on a balance that began at zero; a second payment would show as 60.
    EXPECT_EQ(w.Money(), 30);
    EXPECT_TRUE(w.At(0).acquired);
}

TEST(AchievementContent, TheShippedListHasEveryKindWithTextsInEveryTable) {
    engine::Log::SetConsoleEnabled(false);
    auto path = Fernwick::Test::SourceContentDir() / AchievementData::CONTENT_PATH;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Captures messages even with the console switched off, which only stops the printing.
    engine::LogCapture log;
    auto data = AchievementData::Parse(text.str(), path.string());
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
    // Also catches a content file that could not be opened, whose empty text can't give twenty
    // entries.
    ASSERT_GE(data->achievements.size(), 20u);

    std::set<std::string> keys;
    std::ifstream index(Fernwick::Test::SourceContentDir() / "Localization/KeyIndex.lst");
    for (std::string line; std::getline(index, line);) keys.insert(line);
    std::set<std::string> kinds;
    for (const auto& a : data->achievements) {
        // typeid of the dereferenced pointer gives the entry's dynamic class, so several entries
        // of one kind add a single name. The set matches the number of kind names only when no
        // kind is left out.
        kinds.insert(typeid(*a).name());
        EXPECT_TRUE(keys.count(a->achievementName)) << a->achievementName;
        EXPECT_TRUE(keys.count(a->description)) << a->description;
        EXPECT_GT(a->reward, 0) << a->achievementName;
    }
    EXPECT_EQ(kinds.size(), AchievementData::KindNames().size());
}

TEST(AchievementContent, ABrokenEntryKeepsItsPlaceAndTheOthersKeepTheirs) {
    engine::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    // Entry 1 has an unknown kind, entry 2 a negative target, and entry 4 repeats the name of
    // entry 0. Each is logged under its index and still fills its slot, so the size stays 5 and
    // "Bear" is found at index 3.
    auto data = AchievementData::Parse(R"({"achievements": [
        {"kind": "PlayerDeath", "name": "a", "need": 1, "reward": 5},
        {"kind": "Flying", "name": "b", "need": 1},
        {"kind": "HatBought", "name": "c", "need": -4},
        {"kind": "Killed", "name": "d", "need": 2, "reward": 9, "specialName": "Bear"},
        {"kind": "GoldCount", "name": "a", "need": 1, "reward": 50}]})",
                                       "test.json");
    auto empty = AchievementData::Parse(R"({"achievements": []})", "empty.json");
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(data->achievements.size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.json: achievements[4]: \"a\" is listed before"));
    // The repeated entry keeps its slot but loses its reward of 50, so one name can't pay twice.
    EXPECT_EQ(data->achievements[4]->reward, 0);
    EXPECT_TRUE(empty->achievements.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "empty.json: the list is empty"));
    EXPECT_EQ(data->achievements[0]->achievementName, "a");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.json: achievements[1]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.json: achievements[2]"));
    auto* killed = dynamic_cast<Achievement::AchievementKilled*>(data->achievements[3].get());
    ASSERT_NE(killed, nullptr);
    // Nothing in the JSON sets this flag directly; giving a specialName turns it on.
    EXPECT_TRUE(killed->needSpecialName);
    EXPECT_EQ(killed->specialName, "Bear");
    // Unparsable text gives an object with an empty list, not null, so callers can use the result
    // without a check.
    EXPECT_TRUE(AchievementData::Parse("not json", "x.json")->achievements.empty());
}
