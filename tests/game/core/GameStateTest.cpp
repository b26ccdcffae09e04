/*
 * Checks the game's event hub and its timekeeping parts by calling them directly and reading what
 * comes back. The hub tests subscribe to its events, raise them through its methods and compare
 * what the callbacks received, while the others check time text, pausing and a cooldown. The
 * current hub and the trace hook are static, so they are shared beyond a single test and the hook
 * has to be cleared after use.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "game/core/GameState.h"
#include "game/core/GameTime.h"
#include "game/core/GameTimeController.h"
#include "game/utils/Timer.h"

using namespace Fernwick::Game;

namespace {
struct Hub : ::testing::Test {
    engine::Engine eng;
    GameState* hub = nullptr;
    void SetUp() override { hub = eng.CreateGameObject("GameState")->AddComponent<GameState>(); }
};
} // namespace

TEST_F(Hub, ScoreGainsAreTruncatedAfterTheMultiplierAndLeaveTheLevelScoreAlone) {
    std::vector<int> gains;
    hub->ScoresChanged.AddCallback([&](int g) { gains.push_back(g); });
    struct Case {
        float multiplier;
        int base;
        int expected;
    };
    // 1.5 x 15 is 22.5 and gives 22, while -0.5 x 5 is -2.5 and gives -2, so the cut is towards
    // zero. 1.4f lies just under 1.4: its product with 15 rounds to 21 as a float but would be cut
    // to 20 in double. The last product does not fit an int and must stop at the largest one.
    for (Case c : {Case{1.5f, 15, 22}, Case{0.5f, 5, 2}, Case{1.0f, 15, 15}, Case{-0.5f, 5, -2}, Case{1.4f, 15, 21},
                   Case{1.1f, 5, 5}, Case{1e30f, 5, std::numeric_limits<int>::max()}}) {
        hub->scoresMultilplier = c.multiplier;
        hub->AddScores(c.base);
        EXPECT_EQ(gains.back(), c.expected) << c.multiplier << " x " << c.base;
    }
    EXPECT_EQ(hub->Scores(), 0);
}

TEST_F(Hub, AssigningScoresRaisesTheNewTotalAndEveryDeathIsReported) {
    std::vector<int> totals;
    int deaths = 0;
    hub->LevelScoresChanged.AddCallback([&](int t) { totals.push_back(t); });
    hub->Dead.AddCallback([&] { ++deaths; });
    hub->SetScores(30);
    hub->CharDied();
    hub->CharDied();
    EXPECT_EQ(totals, (std::vector<int>{30}));
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(GameState::instance, hub);
}

TEST_F(Hub, TimeUpWinsOrLosesOnlyWhileAQuestRuns) {
    int wins = 0, loses = 0;
    hub->Win.AddCallback([&] { ++wins; });
    hub->Lose.AddCallback([&] { ++loses; });
    bool quest = false;
    // The hub asks through this function each time, so changing the local flag starts a quest as
    // far as the hub can tell.
    hub->hasCurrentQuest = [&] { return quest; };
    hub->whenTimeIsUpWin = false;
    hub->TimeIsUp();
    EXPECT_EQ(loses, 0) << "no quest, no outcome";
    quest = true;
    hub->TimeIsUp();
    EXPECT_EQ(loses, 1);
    hub->whenTimeIsUpWin = true;
    hub->TimeIsUp();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(loses, 1);
}

TEST_F(Hub, EveryRaiseIsTracedWithItsArgument) {
    std::vector<std::string> lines;
    GameState::trace = [&](std::string_view e, const std::string& arg) { lines.push_back(std::string(e) + " " + arg); };
    hub->AddBotKilled("Wolf \"grey\"");
    hub->GotCoin();
    // The hook holds a reference to the local vector and outlives this test, so it must be cleared
    // before the vector goes.
    GameState::trace = nullptr;
    // A text argument is put in quotes with its inner quotes escaped, and an event without an
    // argument is traced as null.
    EXPECT_EQ(lines, (std::vector<std::string>{"BotKill \"Wolf \\\"grey\\\"\"", "CoinPicked null"}));
}

TEST(GameTime, ReadsMinutesAndSecondsAsMss) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Part seconds are dropped, so 59.9 reads 0:59 and not 1:00, and a negative time reads as
    // zero.
    for (Case c : {Case{125, "2:05"}, Case{59.9f, "0:59"}, Case{600, "10:00"}, Case{0, "0:00"}, Case{65, "1:05"},
                   Case{-4, "0:00"}})
        EXPECT_EQ(GameTime(c.seconds).ToString(), c.text) << c.seconds;
}

TEST(GameTimeController, PauseAndResumeSetTheTimeScaleAndLogIt) {
    engine::Engine eng;
    engine::LogCapture log;
    auto* t = eng.CreateGameObject("time")->AddComponent<GameTimeController>();
    t->Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    t->Resume();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(log.Contains("call pause"));
    EXPECT_TRUE(log.Contains("call resume"));
    // Paused before the first frame has run; that first step must set the scale back to 1.
    t->Pause();
    eng.Step(0.016f);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "a scene starts unpaused";
}

TEST(Timer, IsReadyAfterItsCooldownOfScaledTime) {
    engine::Engine eng;
    auto* timer = eng.CreateGameObject("t")->AddComponent<Fernwick::Utils::Timer>();
    timer->SetCooldown(2);
    // 19 steps make 1.9 s and two more make 2.1 s. Neither check falls on 2.0 itself, where the
    // rounding of the summed steps could decide the result.
    eng.StepFrames(19, 0.1f);
    EXPECT_FALSE(timer->Ready());
    eng.StepFrames(2, 0.1f);
    EXPECT_TRUE(timer->Ready());
    timer->Reset();
    EXPECT_FALSE(timer->Ready());
}
