// The ten quest kinds against the hub's events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/quests/LevelCollectCoins.h"
#include "game/quests/LevelCollectItemsTime.h"
#include "game/quests/LevelKill.h"
#include "game/quests/LevelMiniGame.h"
#include "game/quests/LevelRace.h"
#include "game/quests/LevelReachPoint.h"
#include "game/quests/LevelScores.h"
#include "game/quests/LevelScoresTime.h"
#include "game/quests/LevelTutorial.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick::Data::Levels;
using Fernwick::Game::GameState;
using Fernwick::QuestTest::World;

namespace {

// One row of the table for a quest kind. A test builds the quest with make, sends nearly, compares
// the mission line, then sends meet, so meet builds on what nearly has already counted. Since make
// is a factory, each test gets a fresh quest.
struct KindCase {
    const char* name;
    std::function<std::unique_ptr<Level>()> make;
    // Reports that must not meet the goal yet.
    std::function<void(GameState&)> nearly;
    std::string lineAfterNearly;
    // The report that meets it.
    std::function<void(GameState&)> meet;
};

// T is named by the caller and F is deduced, so the setup lambdas can take auto& and still reach
// the fields of the concrete kind. The setup is captured by value, which lets the factory outlive
// Cases and be called repeatedly.
template <class T, class F> std::function<std::unique_ptr<Level>()> Make(F setup) {
    return [setup] {
        auto l = std::make_unique<T>();
        setup(*l);
        return std::unique_ptr<Level>(std::move(l));
    };
}

// Sends one of each report that a counting quest could react to. The score goes up by one so that
// it really changes. LevelFinished is left out, which is why the mini-game row can use this as the
// reports that must not win.
void AllOtherReports(GameState& s) {
    s.GotCoin();
    s.GotItem("mushroom");
    s.GotItem("berry");
    s.AddBotKilled("Wolf");
    s.SetScores(s.Scores() + 1);
    s.PlayerReachedPoint();
}

std::vector<KindCase> Cases() {
    return {
        {"coins", Make<LevelCollectCoins>([](auto& l) { l.needCoins = 3; }),
         [](GameState& s) { s.GotCoin(), s.GotCoin(); }, "Coins: 2/3", [](GameState& s) { s.GotCoin(); }},
        {"items, exact identifier only", Make<LevelCollectItems>([](auto& l) {
             // Of the four reports only the first matches. A different case, a plural and an empty
             // name all leave the count at 1.
             l.itemName = "mushroom";
             l.needItems = 2;
             l.itemLocalizationName = "itemMushrooms";
         }),
         [](GameState& s) { s.GotItem("mushroom"), s.GotItem("Mushroom"), s.GotItem("mushrooms"), s.GotItem(""); },
         "Mushrooms: 1/2", [](GameState& s) { s.GotItem("mushroom"); }},
        {"timed items", Make<LevelCollectItemsTime>([](auto& l) {
             l.itemName = "berry";
             l.needItems = 1;
             l.itemLocalizationName = "itemBerries";
             l.time = 30;
         }),
         [](GameState& s) { s.GotItem("Berry"); }, "Berries: 0/1", [](GameState& s) { s.GotItem("berry"); }},
        {"kills of one kind, by part of the name", Make<LevelKill>([](auto& l) {
             // The name is matched as a part and with its case: Wolf_Q1 counts, wolf and Fox do
             // not, and GreyWolf then brings the second kill.
             l.needKills = 2;
             l.needToKillSpecialName = true;
             l.specialName = "Wolf";
             l.specialNameLocalizationName = "animalWolves";
         }),
         [](GameState& s) { s.AddBotKilled("Wolf_Q1"), s.AddBotKilled("wolf"), s.AddBotKilled("Fox"); },
         "Wolves. Killed: 1/2", [](GameState& s) { s.AddBotKilled("GreyWolf"); }},
        {"kills of any animal", Make<LevelKill>([](auto& l) {
             // needToKillSpecialName is not set, so the specialName given here has no effect, and
             // a rabbit and a fox both count.
             l.needKills = 2;
             l.specialName = "Wolf";
             l.specialNameLocalizationName = "animalsAny";
         }),
         [](GameState& s) { s.AddBotKilled("Rabbit"); }, "Animals. Killed: 1/2",
         [](GameState& s) { s.AddBotKilled("Fox"); }},
        {"score", Make<LevelScores>([](auto& l) { l.needScores = 100; }), [](GameState& s) { s.SetScores(99); },
         "Score: 99/100", [](GameState& s) { s.SetScores(100); }},
        {"timed score", Make<LevelScoresTime>([](auto& l) {
             // The score jumps from 40 to 140, so the goal is met by passing it and need not be
             // hit exactly.
             l.needScores = 100;
             l.time = 30;
         }),
         [](GameState& s) { s.SetScores(40); }, "Score: 40/100", [](GameState& s) { s.SetScores(140); }},
        {"reach a point", Make<LevelReachPoint>([](auto& l) { l.shortDescriptionLocalizationKey = "qTrailShort"; }),
         [](GameState& s) { s.GotCoin(), s.GotItem("point"); }, "Follow the footprints",
         [](GameState& s) { s.PlayerReachedPoint(); }},
        {"race", Make<LevelRace>([](auto& l) { l.shortDescriptionLocalizationKey = "qRace1Short"; }),
         [](GameState& s) { s.AddBotKilled("Deer"); }, "Win the race", [](GameState& s) { s.PlayerReachedPoint(); }},
        {"mini-game: only the mini-game's own report",
         Make<LevelMiniGame>([](auto& l) { l.shortDescriptionLocalizationKey = "qTapIconShort"; }), AllOtherReports,
         "Win the tapping game", [](GameState& s) { s.LevelFinished(); }},
    };
}

} // namespace

TEST(QuestKinds, EachKindCountsItsOwnReportsAndWinsWhenTheGoalIsMet) {
    // Only the hub is needed here. The quests listen to it directly, with no controller or screens
    // between them.
    World w(nullptr, /*withScreens=*/false);
    int wins = 0;
    w.hub->Win.AddCallback([&] { ++wins; });
    for (auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The hub and its win callback serve all rows, so the count starts over for each.
        wins = 0;
        auto quest = c.make();
        int infoChanges = 0;
        quest->InfoChanged.AddCallback([&] { ++infoChanges; });
        quest->Listen(*w.hub);
        c.nearly(*w.hub);
        EXPECT_EQ(wins, 0);
        EXPECT_EQ(quest->GetLevelInfo(), c.lineAfterNearly);
        c.meet(*w.hub);
        EXPECT_EQ(wins, 1);
        // Must come before the quest goes out of scope at the end of the pass, because the hub
        // lives on and keeps sending reports.
        quest->Unlisten();
        AllOtherReports(*w.hub);
        EXPECT_EQ(wins, 1)
            << "a quest that stopped listening must not win again";
        EXPECT_EQ(w.hub->CoinPicked.Count() + w.hub->ItemCollected.Count() + w.hub->BotKill.Count() +
                      w.hub->LevelScoresChanged.Count() + w.hub->PointReached.Count(),
                  0u)
            << "Unlisten removes exactly what Listen subscribed";
        // The row is found by the start of its name, so renaming it would silently skip this
        // check. A mini-game's line does not change with reports, hence no refresh.
        if (std::string(c.name).starts_with("mini")) {
            EXPECT_EQ(infoChanges, 0);
        }
        // The hub is shared, so a countdown begun by a timed row must not run on into the next
        // one.
        w.hub->StopTimer();
    }
}

TEST(QuestKinds, ListeningAgainResetsTheCounters) {
    World w(nullptr, false);
    LevelCollectCoins coins;
    coins.needCoins = 5;
    coins.Listen(*w.hub);
    w.hub->GotCoin();
    w.hub->GotCoin();
    coins.Unlisten();
    EXPECT_EQ(coins.currentCoins, 2) << "Unlisten keeps the count";
    // The reset belongs to Listen and not to Unlisten, so the final count can still be read after
    // a quest has ended.
    coins.Listen(*w.hub);
    EXPECT_EQ(coins.currentCoins, 0);
    coins.Unlisten();
}

TEST(QuestKinds, AKillThatDoesNotMatchStillRefreshesTheMissionLine) {
    World w(nullptr, false);
    LevelKill kill;
    kill.needKills = 1;
    kill.needToKillSpecialName = true;
    kill.specialName = "Boar";
    int changes = 0;
    kill.InfoChanged.AddCallback([&] { ++changes; });
    kill.Listen(*w.hub);
    w.hub->AddBotKilled("Fox");
    // A fox is no boar, so the kill count stays at 0, yet the change is announced once. Listeners
    // must not take InfoChanged as proof of progress.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(kill.kills, 0);
    kill.Unlisten();
}

TEST(QuestKinds, AScoreQuestStartedAboveItsGoalShowsZeroAndIsWonAtTheNextChange) {
    World w(nullptr, false);
    int wins = 0;
    w.hub->Win.AddCallback([&] { ++wins; });
    // Set before Listen, so the quest gets no report of it and shows 0 although the hub already
    // stands at 500.
    w.hub->SetScores(500);
    LevelScores scores;
    scores.needScores = 300;
    scores.Listen(*w.hub);
    EXPECT_EQ(scores.GetLevelInfo(), "Score: 0/300");
    EXPECT_EQ(wins, 0);
    // The quest takes the total score, not the 5 points gained since it started: 505 is above 300,
    // so this first report wins.
    w.hub->SetScores(505);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(scores.GetLevelInfo(), "Score: 505/300");
    scores.Unlisten();
}

TEST(QuestKinds, AGoalOfZeroIsMetByTheFirstReport) {
    World w(nullptr, false);
    int wins = 0;
    w.hub->Win.AddCallback([&] { ++wins; });
    LevelCollectCoins coins;
    // needCoins is left at its default here, and a single coin must win exactly once.
    coins.Listen(*w.hub);
    w.hub->GotCoin();
    EXPECT_EQ(wins, 1);
    coins.Unlisten();
}

TEST(QuestKinds, ATutorialQuestShowsNothingAndNeverFinishesByItself) {
    World w(nullptr, false);
    int wins = 0;
    w.hub->Win.AddCallback([&] { ++wins; });
    LevelTutorial tutorial;
    tutorial.Listen(*w.hub);
    AllOtherReports(*w.hub);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(tutorial.GetLevelInfo(), "");
    // False goes with the empty mission line: a tutorial has nothing to show.
    EXPECT_FALSE(tutorial.RefreshGameInfo());
    tutorial.Unlisten();
}

TEST(QuestKinds, OnlyTheTimedItemsRaceAndMiniGameKindsHaveALoseMessage) {
    World w(nullptr, false);
    LevelCollectItemsTime items;
    items.loseMessage = "loseTimeUp";
    LevelRace race;
    race.loseMessage = "loseRace";
    LevelMiniGame mini;
    mini.loseMessage = "loseMiniGame";
    EXPECT_EQ(items.GetLoseMessage(), "Time is up!");
    EXPECT_EQ(race.GetLoseMessage(), "A rival got there first.");
    EXPECT_EQ(mini.GetLoseMessage(), "You lost. Try again!");
    for (auto& c : Cases()) {
        auto quest = c.make();
        // These kinds were checked above with a message set. The timed score quest is not skipped,
        // so having a time limit does not by itself give a kind a lose text.
        if (dynamic_cast<LevelCollectItemsTime*>(quest.get()) || dynamic_cast<LevelRace*>(quest.get()) ||
            dynamic_cast<LevelMiniGame*>(quest.get()))
            continue;
        EXPECT_EQ(quest->GetLoseMessage(), "") << c.name;
    }
    // The tutorial has no row in Cases, so it is checked on its own.
    EXPECT_EQ(LevelTutorial().GetLoseMessage(), "");
}
