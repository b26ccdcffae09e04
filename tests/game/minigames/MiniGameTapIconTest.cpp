// Tap-icon: targets score, traps cost lives, untapped icons cost nothing, and the game ends
// once, in a win or a loss, whichever comes first.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/minigames/tapicon/IconObject.h"
#include "game/minigames/tapicon/MiniGameTapIcon.h"
#include "game/minigames/tapicon/MiniGameTapIconUI.h"
#include "tests/game/minigames/MiniGameTestSupport.h"

using namespace Fernwick::Data::Levels;
using Fernwick::Data::Levels::MiniGames::IconObject;
using Fernwick::MiniGameTest::MiniWorld;
using Fernwick::QuestTest::kFrame;

namespace {

// Steps until a live icon of the wanted kind is up, and returns it.
IconObject* WaitForIcon(MiniWorld& w, MiniGameTapIcon& game, bool target) {
    // The list is searched before each step, so an icon that is already up is returned without any
    // time passing. After 600 frames the search fails and gives null, which Tap catches with its
    // own assertion.
    for (int frame = 0; frame < 600; ++frame) {
        for (IconObject* icon : game.iconObjects)
            if (icon->IsTarget() == target) return icon;
        w.eng.Step(kFrame);
    }
    ADD_FAILURE() << "no " << (target ? "target" : "trap") << " icon came up";
    return nullptr;
}

// A tap through the pointer routing at the icon's centre, once it has grown in.
void Tap(MiniWorld& w, IconObject* icon) {
    // A fatal assertion leaves just this helper, so the calling test goes on to its next line.
    ASSERT_NE(icon, nullptr);
    w.Seconds(IconObject::GROW_SECONDS);
    // Icons can overlap. The last sibling is drawn on top, so the click lands on this icon and not
    // on a neighbour covering its centre.
    icon->transform().SetAsLastSibling();
    engine::EventSystem::Get().ClickAt(Fernwick::MiniGameTest::Centre(*icon));
}

std::string Text(MiniWorld& w, const char* name) { return w.eng.Find(name)->GetComponent<engine::Text>()->text; }

} // namespace

TEST(MiniGameTapIcon, ATappedTargetScoresAndATappedTrapCostsALife) {
    for (uint64_t seed : {1u, 7u, 23u}) {
        SCOPED_TRACE(seed);
        MiniWorld w(MiniGameTemplateNames::TAP_ICON, true, seed);
        auto& game = w.Play<MiniGameTapIcon>();
        EXPECT_EQ(Text(w, "TapIconLives"), "3/3");
        // The target comes first and the trap second, so the checks below also show that the trap
        // leaves the score of 1 alone.
        Tap(w, WaitForIcon(w, game, true));
        EXPECT_EQ(game.CurrentCorrectTargets(), 1);
        Tap(w, WaitForIcon(w, game, false));
        EXPECT_EQ(game.CurrentLifes(), 2);
        EXPECT_EQ(Text(w, "TapIconLives"), "2/3");
        EXPECT_EQ(Text(w, "TapIconTargets"), "1/" + std::to_string(game.needCorrectTargets));
        EXPECT_EQ(w.wins + w.losses, 0);
    }
}

TEST(MiniGameTapIcon, EnoughTargetsWinAtOnceAndTheLastLifeLosesAtOnceEachReachingTheHubOnce) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "targets" : "traps");
        MiniWorld w(MiniGameTemplateNames::TAP_ICON_DRIFT);
        auto& game = w.Play<MiniGameTapIcon>();
        // Three targets match the three starting lives, so the same three taps finish the game
        // either way: three targets win, three traps take the lives from 3 to 0.
        game.needCorrectTargets = 3;
        for (int i = 0; i < 3; ++i) Tap(w, WaitForIcon(w, game, win));
        EXPECT_EQ(w.wins, win ? 1 : 0);
        EXPECT_EQ(w.losses, win ? 0 : 1);
        if (!win) EXPECT_EQ(game.minigameUI->wrongTargetsText->text, "0/3");
        EXPECT_TRUE(w.WorldShown());
        // Icons still up and the running clock get two more seconds to report a second result,
        // which the sum of wins and losses would show.
        w.Seconds(2);
        EXPECT_EQ(w.wins + w.losses, 1) << "the time limit or a late icon reported again";
    }
}

TEST(MiniGameTapIcon, RunningOutOfTimeLosesAndUntappedIconsCostNothing) {
    MiniWorld w(MiniGameTemplateNames::TAP_ICON);
    MiniGameController& c = w.Begin();
    auto* game = static_cast<MiniGameTapIcon*>(c.miniGameLogic);
    // Shortened while the rules panel is still up, before play begins.
    game->timeToFinish = 5;
    engine::Text* timer = game->minigameUI->timer;
    std::string lastShown;
    // The text is copied at the moment of the loss, because the timer may be gone with the game
    // afterwards.
    w.hub->Lose.AddCallback([&] { lastShown = timer->text; });
    w.Seconds(0.25f);
    w.TapStart();
    // This stops about half a second before the five-second limit, so no loss is due yet; the
    // further second below goes past it.
    w.Seconds(Fernwick::MiniGameTest::kCountdown + 4.5f);
    EXPECT_EQ(game->CurrentLifes(), 3);
    EXPECT_EQ(game->CurrentCorrectTargets(), 0);
    EXPECT_EQ(w.losses, 0);
    w.Seconds(1);
    EXPECT_EQ(w.losses, 1);
    EXPECT_EQ(lastShown, "0:00");
}

TEST(MiniGameTapIcon, AnIconWhoseLifeEndedIsRemovedAndCountedOnlyOnce) {
    MiniWorld w(MiniGameTemplateNames::TAP_ICON);
    auto& game = w.Play<MiniGameTapIcon>();
    IconObject* icon = WaitForIcon(w, game, true);
    int live = game.currentObjectCount;
    game.DisposeOf(icon);
    // The icon has already been disposed of, so this late hit must not score, and the second
    // disposal must not lower the count again. From 2 live icons the count ends at 1, not 0.
    game.ReactCorrectTarget(icon);
    game.DisposeOf(icon);
    EXPECT_EQ(game.CurrentCorrectTargets(), 0);
    EXPECT_EQ(game.currentObjectCount, live - 1);
}

TEST(MiniGameTapIcon, TheLiveIconCountStopsOneAboveTheCap) {
    MiniWorld w(MiniGameTemplateNames::TAP_ICON);
    MiniGameController& c = w.Begin();
    auto* game = static_cast<MiniGameTapIcon*>(c.miniGameLogic);
    game->maxObjectCount = 3;
    // At 0.05 seconds a spawn, one second of play has time for about twenty icons, so it is the
    // cap and not the clock that holds the number down.
    game->timeToSpawn = 0.05f;
    w.Seconds(0.25f);
    w.TapStart();
    w.Seconds(Fernwick::MiniGameTest::kCountdown + 1);
    // A cap of 3 settles at 4. The counter and the list are checked separately because they are
    // kept separately and must agree.
    EXPECT_EQ(game->currentObjectCount, 4);
    EXPECT_EQ(game->iconObjects.size(), 4u);
}
