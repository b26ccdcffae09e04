// Running a mini-game over the world: the rules panel, the countdown, the world hidden and
// given back, and the one result the hub hears.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameStateFinish.h"
#include "game/quests/QuestLoseGUIController.h"
#include "tests/game/minigames/MiniGameTestSupport.h"

using namespace Fernwick::Data::Levels;
using Fernwick::MiniGameTest::kCountdown;
using Fernwick::MiniGameTest::MiniWorld;

namespace {

constexpr const char* kScripted = "T_testScriptedMiniGame";

// Rules a test decides: it counts the calls and reports what it is told to.
class ScriptedLogic : public MiniGameLogic {
public:
    int inits = 0, starts = 0;
    // Minus one until the rules start, a time the clock cannot give, so a game that never started
    // stands out.
    float startedAt = -1;
    void Init() override { ++inits; }
    void StartMiniGame() override {
        ++starts;
        startedAt = engine::Time::time();
    }
    void Win() { GameFinished(); }
    void Fail() { GameLose(); }
};

struct ScriptedWorld : MiniWorld {
    // The base is given only the name here; the template it refers to is registered in the body,
    // so Begin has to wait until construction is complete.
    explicit ScriptedWorld(bool withJoystick = true) : MiniWorld(kScripted, withJoystick) {
        eng.RegisterTemplate(kScripted, [](engine::GameObject& root) {
            MiniGameCanvas frame = MiniGameCanvas::Build(root, "mgTapIconRules", engine::Color::Black());
            frame.Attach(*root.AddComponent<ScriptedLogic>());
        });
    }
    // The cast is unchecked and relies on the template above having attached a ScriptedLogic. It
    // needs a live controller, so it cannot be called once the quest has ended.
    ScriptedLogic& logic() const { return *static_cast<ScriptedLogic*>(Controller()->miniGameLogic); }
};

} // namespace

TEST(MiniGameController, TheStartButtonIgnoresTapsForAFifthOfASecondThenStartsTheCountdownOnce) {
    ScriptedWorld w;
    w.Begin();
    EXPECT_EQ(w.logic().inits, 1);
    w.TapStart();
    // 0.1 seconds is inside the 0.2 in which taps are ignored; the 0.15 that follows makes 0.25,
    // just beyond it.
    w.Seconds(0.1f);
    EXPECT_TRUE(w.eng.Find(MiniGameCanvas::START_BUTTON)) << "an early tap started the game";
    w.Seconds(0.15f);
    w.TapStart();
    w.eng.Step(Fernwick::QuestTest::kFrame);
    EXPECT_EQ(w.eng.Find(MiniGameCanvas::START_BUTTON), nullptr);
    auto* label = w.eng.Find("MiniGameCountdown");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "3");
    w.Seconds(kCountdown + 0.2f);
    EXPECT_EQ(w.logic().starts, 1);
    // The countdown must start the rules without setting them up a second time.
    EXPECT_EQ(w.logic().inits, 1);
}

TEST(MiniGameController, TheCountdownShowsThreeTwoOneGoAndStartsTheRulesAfterThreePointEightSeconds) {
    ScriptedWorld w;
    w.Begin();
    w.Seconds(0.25f);
    w.TapStart();
    // Taken right after the tap, so that the start time the rules note can be measured from it.
    float tapped = engine::Time::time();
    auto* label = w.eng.Find("MiniGameCountdown")->GetComponent<engine::Text>();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 300 && w.logic().starts == 0; ++frame) {
        // Adds a text only when it differs from the last one and the label is visible, so many
        // frames of "3" leave a single entry.
        if (label->gameObject().activeSelf() && (shown.empty() || shown.back() != label->text)) shown.push_back(label->text);
        w.eng.Step(Fernwick::QuestTest::kFrame);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "Go!"}));
    // A tenth of a second of slack covers the whole frames in which the start is noticed.
    EXPECT_NEAR(w.logic().startedAt - tapped, kCountdown, 0.1f);
    EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST(MiniGameController, TheWorldIsHiddenWhilePlayingAndBackBeforeTheHubHearsAWinOrALoss) {
    for (bool win : {true, false})
        for (bool joystick : {true, false}) {
            SCOPED_TRACE(std::string(win ? "win" : "loss") + (joystick ? ", joystick" : ", no joystick"));
            ScriptedWorld w(joystick);
            MiniGameController& c = w.Begin();
            ScriptedLogic& logic = w.logic();
            // The world is gone as soon as the rules panel is up, before the start button has been
            // tapped.
            EXPECT_FALSE(w.WorldShown());
            EXPECT_EQ(w.village->maxObjectCount, 0);
            EXPECT_FALSE(w.deerInput->enabled());
            if (joystick) EXPECT_FALSE(w.stickImage->enabled());
            w.Seconds(0.25f);
            w.TapStart();
            w.Seconds(kCountdown + 0.1f);

            bool shownAtResult = false;
            // Minus one is neither of the expected limits, so a callback that never ran cannot
            // pass the checks.
            int villageAtResult = -1, forestAtResult = -1;
            // Notes the state while the hub is being told. Looking afterwards would pass even if
            // the world came back only after the result.
            auto seen = [&] {
                shownAtResult = w.WorldShown();
                villageAtResult = w.village->maxObjectCount;
                forestAtResult = w.forest->maxObjectCount;
            };
            (win ? w.hub->Win : w.hub->Lose).AddCallback(seen);
            win ? logic.Win() : logic.Fail();
            EXPECT_TRUE(shownAtResult);
            EXPECT_EQ(villageAtResult, 4);
            // The two spawners end with different limits, 4 and 0, so giving both the same value
            // back would fail one of these checks.
            EXPECT_EQ(forestAtResult, 0);
            EXPECT_EQ(w.wins, win ? 1 : 0);
            EXPECT_EQ(w.losses, win ? 0 : 1);
            // The controller is switched off but not yet destroyed, which is why its rules can
            // still be called below.
            EXPECT_FALSE(c.gameObject().activeSelf());
            EXPECT_TRUE(w.deerInput->enabled());
            if (joystick) EXPECT_TRUE(w.stickImage->enabled());

            // A second report from the same rules reaches nobody.
            win ? logic.Fail() : logic.Win();
            EXPECT_EQ(w.wins + w.losses, 1);
        }
}

TEST(MiniGameController, AWonGameEndsThroughTheLevelEndScreenAndALostOneThroughTheLoseWindow) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        ScriptedWorld w;
        w.Begin();
        w.Seconds(0.25f);
        w.TapStart();
        w.Seconds(kCountdown + 0.1f);
        win ? w.logic().Win() : w.logic().Fail();
        w.eng.Step(Fernwick::QuestTest::kFrame);
        if (win) {
            // The hub has heard the win, but the quest stays open; finishing it on the next line
            // does what closing the screen would do.
            EXPECT_NE(w.quests().currentQuest, nullptr) << "a win stays current until the level-end screen closes";
            w.quests().FinishQuest();
        } else {
            EXPECT_EQ(w.quests().currentQuest, nullptr);
            EXPECT_TRUE(w.Shown("QuestLoseContinueButton"));
        }
        // The frame lets the destruction asked for by the quest's end take effect before the
        // controller is looked for.
        w.eng.Step(Fernwick::QuestTest::kFrame);
        EXPECT_EQ(w.Controller(), nullptr) << "the quest's end destroys the mini-game";
        EXPECT_TRUE(w.WorldShown());
    }
}

TEST(MiniGameController, AMiniGameDroppedBeforeItsResultStillGivesTheWorldBack) {
    ScriptedWorld w;
    w.Begin();
    // The quest ends while the rules panel is still up, with neither Win nor Fail called, so
    // giving the world back cannot depend on a result.
    w.quests().FinishQuest();
    w.eng.Step(Fernwick::QuestTest::kFrame);
    EXPECT_EQ(w.Controller(), nullptr);
    EXPECT_TRUE(w.WorldShown());
    EXPECT_EQ(w.village->maxObjectCount, 4);
    EXPECT_TRUE(w.deerInput->enabled());
    EXPECT_TRUE(w.stickImage->enabled());
    // Being dropped is not a result, so the hub must hear neither a win nor a loss.
    EXPECT_EQ(w.wins + w.losses, 0);
}
