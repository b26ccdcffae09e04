// The level-end, game-over and pause screens as the builders make them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameOverState.h"
#include "game/core/Controls.h"
#include "tests/support/SaveWrites.h"
#include "game/core/GameStateFinish.h"
#include "game/core/PauseState.h"
#include "game/quests/LevelCollectCoins.h"
#include "game/quests/QuestController.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick;
using QuestTest::OneCoinQuest;
using QuestTest::World;

namespace {

// The name must belong to an object that carries a Text, since neither lookup is checked.
std::string TextOf(const World& w, const char* name) { return w.eng.Find(name)->GetComponent<engine::Text>()->text; }

} // namespace

TEST(LevelEndScreen, PaysTheRewardWithTheEconomyBonusAndSaves) {
    struct Case {
        int reward, economy, paid;
    };
    // Each economy level adds 5 percent and the result is cut to a whole number: 7 at level 3 is
    // 8.05 and pays 8, 150 at level 10 is 225. A reward of 0 stays 0 at any bonus.
    for (Case c : {Case{100, 0, 100}, Case{100, 3, 115}, Case{7, 3, 8}, Case{0, 5, 0}, Case{150, 10, 225}}) {
        SCOPED_TRACE(::testing::Message() << c.reward << " at economy " << c.economy);
        World w(OneCoinQuest(c.reward, 40));
        Menu::Upgrades::UpgradeData::UpgradeInfo economy;
        economy.SetCurrentUpgradeLevel(c.economy);
        // The menu is given only the address, so the upgrade has to live until the win has been
        // paid.
        w.screens.winMenu->upgradEconomy = &economy;
        w.root->moneyData->SetMoney(20);
        auto player = w.root->skillData->GetPlayerStats();
        ASSERT_NE(player, nullptr);
        int xpBefore = player->CurrentXp();
        // A save from before would satisfy the check below, so it is removed first; the file found
        // after the win must have been written since.
        test_support::RemoveSavedFile(w.dir.SaveFile());

        w.screens.questController->StartQuest(w.root->levelData->levels[0].get());
        // The quest asks for one coin, so this call wins it. The screen, the pause and the payment
        // are checked without running a frame, so they must all happen inside the call.
        w.hub->GotCoin();

        EXPECT_TRUE(w.Shown("WinMenu"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(w.root->moneyData->Money(), 20 + c.paid);
        EXPECT_EQ(TextOf(w, "WinMoneyText"), std::to_string(c.paid));
        EXPECT_EQ(TextOf(w, "WinXpText"), "40");
        EXPECT_EQ(player->CurrentXp(), xpBefore + 40);
        EXPECT_TRUE(test_support::SavedFileExists(w.dir.SaveFile())) << "the reward is saved at once";
        EXPECT_TRUE(w.Shown("DoubleRewardButton")) << "the double reward is offered with every win";

        // A second win in the same moment (two coins at once) pays nothing more.
        w.hub->LevelFinished();
        // The quest is still open on the win screen here, so it is the win itself that must refuse
        // to pay twice.
        EXPECT_EQ(w.root->moneyData->Money(), 20 + c.paid);

        w.Click("WinResumeButton");
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(w.Shown("WinMenu"));
        EXPECT_EQ(w.screens.questController->currentQuest, nullptr);
    }
}

TEST(LevelEndScreen, AWatchedVideoDoublesTheRewardOnce) {
    World w(OneCoinQuest(100, 30));
    Menu::Upgrades::UpgradeData::UpgradeInfo economy;
    economy.SetCurrentUpgradeLevel(3);
    w.screens.winMenu->upgradEconomy = &economy;
    auto player = w.root->skillData->GetPlayerStats();
    int xpBefore = player->CurrentXp();
    w.screens.questController->StartQuest(w.root->levelData->levels[0].get());
    w.hub->GotCoin();
    w.screens.winMenu->Reward();
    // The second call must change nothing. 100 at economy level 3 is 115, doubled once to 230, and
    // the experience goes from 30 to 60 without any economy bonus.
    w.screens.winMenu->Reward();
    EXPECT_EQ(w.root->moneyData->Money(), 230);
    EXPECT_EQ(TextOf(w, "WinMoneyText"), "230");
    EXPECT_EQ(TextOf(w, "WinXpText"), "60");
    EXPECT_EQ(player->CurrentXp(), xpBefore + 60);
}

TEST(LevelEndScreen, TheStarsAndTheContinueButtonAppearOnRealTimeWhileThePauseLasts) {
    World w(OneCoinQuest(10, 10));
    w.screens.questController->StartQuest(w.root->levelData->levels[0].get());
    w.hub->GotCoin();
    auto& button = w.eng.Find("WinResumeButton")->transform();
    auto* star3 = w.eng.Find("Star3")->GetComponent<engine::Image>();
    // After one frame the third star is still invisible and three times its size, ready to shrink
    // into place, and the button has no size at all.
    w.eng.Step(QuestTest::kFrame);
    EXPECT_EQ(button.localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(star3->transform().localScale().x, 3.0f);
    EXPECT_FLOAT_EQ(star3->color().a, 0.0f);
    // The time scale is 0 throughout, so these animations advance only if they run on unscaled
    // time. The button must still be at zero after 3 s and full size by 4.3 s.
    w.Seconds(3.0f);
    EXPECT_EQ(button.localScale().x, 0.0f) << "the button is still waiting at 3 s";
    w.Seconds(1.3f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_NEAR(button.localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(star3->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(star3->color().a, 1.0f, 1e-4f);
}

TEST(GameOverScreen, DeathPausesAndShowsTheScreenOnceAndRestartResumesBeforeLoading) {
    World w;
    // Maps a scene's name to the time scale at the moment its builder ran, which shows whether the
    // game was resumed before or after the load.
    std::map<std::string, float> loads;
    for (const char* name : {"game", "menu"})
        w.eng.RegisterScene(name, [name, &loads](engine::Scene&) { loads[name] = engine::Time::timeScale(); });
    EXPECT_FALSE(w.Shown("GameOverScreen"));
    w.hub->CharDied();
    EXPECT_TRUE(w.Shown("GameOverScreen"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    auto* screen = w.screens.gameOver->gameOverScreen;
    // Hides the screen and resumes by hand, so that the second death shows which of its two
    // effects repeats: the pause does, the screen does not.
    screen->SetActive(false);
    engine::Time::SetTimeScale(1);
    w.hub->CharDied();
    EXPECT_FALSE(w.Shown("GameOverScreen")) << "shown once per scene";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "a later death pauses again";

    // The screen was hidden by the test above and must be back before its button is clicked.
    screen->SetActive(true);
    w.Click("GameOverRestartButton");
    // Gives the requested load some frames to happen before the map is read.
    w.Seconds(0.1f);
    ASSERT_EQ(loads.count("game"), 1u);
    EXPECT_EQ(loads["game"], 1.0f) << "resumed before the scene loads";
}

TEST(PauseScreen, PausesAndResumesTheGameAndLeavesForTheMenuWithoutResuming) {
    World w;
    std::map<std::string, float> loads;
    w.eng.RegisterScene("menu", [&loads](engine::Scene&) { loads["menu"] = engine::Time::timeScale(); });
    EXPECT_FALSE(w.Shown("PauseScreen"));
    // Both ways of closing are tried from a fresh pause, so each must hide the screen and restore
    // the time scale.
    for (const char* close : {"PauseContinueButton", "PauseCloseButton"}) {
        w.Click("PauseButton");
        EXPECT_TRUE(w.Shown("PauseScreen"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        w.Click(close);
        EXPECT_FALSE(w.Shown("PauseScreen")) << close;
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    w.Click("PauseButton");
    w.Click("PauseMenuButton");
    w.Seconds(0.1f);
    ASSERT_EQ(loads.count("menu"), 1u);
    // Unlike a restart, leaving for the menu must not resume first, so the builder still sees a
    // scale of 0.
    EXPECT_EQ(loads["menu"], 0.0f) << "the menu scene's own time controller resumes";
}

TEST(PauseScreen, ItsMainMenuAndQuitButtonsAnswerTheirKeys) {
    struct Case {
        const char* input;
        bool toMenu, quits;
    } cases[] = {{Game::Controls::EXTRA, true, false}, {Game::Controls::PICK_UP, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Each key gets its own world, because a loaded menu or a quit request would still be
        // there for the next case.
        World w;
        bool menuLoaded = false;
        w.eng.RegisterScene("menu", [&menuLoaded](engine::Scene&) { menuLoaded = true; });
        w.Click("PauseButton");
        // The pause screen is open for one frame before the key goes down, and the key is held for
        // one frame before it is let go, so the press is seen as a new one.
        w.eng.Step(QuestTest::kFrame);
        engine::Input::PressButton(c.input);
        w.eng.Step(QuestTest::kFrame);
        engine::Input::ReleaseButton(c.input);
        w.Seconds(0.1f);
        // Both outcomes are checked for both keys, so a key that triggers the other button as well
        // fails too.
        EXPECT_EQ(menuLoaded, c.toMenu);
        EXPECT_EQ(w.eng.QuitRequested(), c.quits);
    }
}

TEST(LevelEndScreen, ItsStarsFadeInToTheirOwnColourAtEveryWin) {
    World w(OneCoinQuest(10, 5));
    // Read before the first win, while the star still has the colour it was built with; afterwards
    // the fade changes its alpha.
    const engine::Color built = w.screens.winMenu->star2->color();
    // The second round matters most: a fade that took its target from the star's current colour
    // after it was made transparent would end at the wrong one.
    for (int win = 0; win < 2; ++win) {
        w.screens.questController->StartQuest(w.root->levelData->levels[0].get());
        w.hub->GotCoin();
        engine::Image* star = w.screens.winMenu->star2;
        EXPECT_EQ(star->color().a, 0.0f) << "a star shows before its turn";
        // Long enough for the star's turn and its whole fade, so the colour can be compared
        // exactly.
        w.Seconds(4);
        EXPECT_EQ(star->color(), built) << "win " << win;
        w.Click("WinResumeButton");
        w.Seconds(0.1f);
    }
}
