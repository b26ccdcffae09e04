// Memory: a preview, then pairs — matches stay solved and score streaks, mismatches turn
// back after their delay and swallow a third card, all pairs win, the clock loses.
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "game/minigames/memory/CardCursor.h"
#include "game/minigames/memory/FlipOver.h"
#include "game/minigames/memory/GameController.h"
#include "game/minigames/memory/MemoryControlllerEasy.h"
#include "game/minigames/memory/TouchCard.h"
#include "tests/game/minigames/MiniGameTestSupport.h"

using Fernwick::Data::Levels::MiniGameController;
using Fernwick::Data::Levels::MemoryGame::FlipOver;
using Fernwick::Data::Levels::MemoryGame::GameController;
using Fernwick::Data::Levels::MemoryGame::GameState;
using Fernwick::Data::Levels::MemoryGame::MemoryControlllerEasy;
using Fernwick::Data::Levels::MemoryGame::TouchCard;
using Fernwick::MiniGameTest::MiniWorld;
using Fernwick::QuestTest::kFrame;
namespace MiniGameTemplateNames = Fernwick::Data::Levels::MiniGameTemplateNames;

namespace {

struct MemoryWorld : MiniWorld {
    // Null until Ready has run; Pairs, Mismatch and Match all go through it, so Ready must come
    // first.
    MemoryControlllerEasy* game = nullptr;

    explicit MemoryWorld(uint64_t seed = 1) : MiniWorld(MiniGameTemplateNames::MEMORY, true, seed) {}

    // Through the preview to the first moment cards can be turned.
    MemoryControlllerEasy& Ready() {
        game = &Play<MemoryControlllerEasy>();
        // The wait is worked out from the preview's own times plus a tenth of a second, so
        // changing those times does not break the tests.
        Seconds(FlipOver::DELAY_SECONDS + game->flipOver->timeToGetBack + 0.1f);
        EXPECT_EQ(GameController::Instance().CurrentGameState(), GameState::MEMORY);
        return *game;
    }
    void Tap(TouchCard* card) {
        // Clicks where the card is at this moment, then steps a frame so that the game has handled
        // the tap when Tap returns.
        engine::EventSystem::Get().ClickAt(Fernwick::MiniGameTest::Centre(*card));
        eng.Step(kFrame);
    }
    // The cards of each id, unsolved ones only.
    std::map<int, std::vector<TouchCard*>> Pairs() const {
        std::map<int, std::vector<TouchCard*>> pairs;
        // A solved card is known by its inactive mesh, so the result changes as play goes on and
        // has to be asked for afresh after a match.
        for (TouchCard* c : game->memoryCards)
            if (c->mesh->activeSelf()) pairs[c->cardId].push_back(c);
        return pairs;
    }
    std::pair<TouchCard*, TouchCard*> Mismatch() const {
        // The map is sorted by id, so these are a card of the lowest unsolved id and one of the
        // next. At least two ids must be left, or there is no second entry to read.
        auto pairs = Pairs();
        return {pairs.begin()->second[0], std::next(pairs.begin())->second[0]};
    }
    void Match(int id) {
        // at() throws for an id that is already solved or does not exist, so a mistaken call ends
        // the test instead of tapping nothing.
        auto cards = Pairs().at(id);
        Tap(cards[0]);
        Tap(cards[1]);
        // Waits out the time a solved pair stays visible; until the meshes are off, Pairs would
        // still list these cards.
        Seconds(MemoryControlllerEasy::SOLVED_SECONDS + 0.05f);
    }
};

} // namespace

TEST(MemoryGame, PairsInARowScoreTenTwentyThirtyAndAMismatchStartsTheStreakAgain) {
    for (uint64_t seed : {3u, 5u}) {
        SCOPED_TRACE(seed);
        MemoryWorld w(seed);
        auto& game = w.Ready();
        std::vector<int> scores;
        for (int id : {0, 1, 2}) {
            w.Match(id);
            scores.push_back(game.scores);
        }
        // Running totals, not single rewards: 10, then 10 + 20 = 30, then 30 + 30 = 60.
        EXPECT_EQ(scores, (std::vector<int>{10, 30, 60}));
        EXPECT_EQ(game.guiInstance.showCombo->text, "3");
        auto [a, b] = w.Mismatch();
        w.Tap(a);
        w.Tap(b);
        EXPECT_EQ(game.guiInstance.showCombo->text, "0");
        // Further taps are swallowed until the mismatch has turned back, so the next match has to
        // wait for it.
        w.Seconds(game.timeToFaceCardDown + 0.1f);
        w.Match(w.Pairs().begin()->first);
        // 60 + 10 = 70: the pair after the mismatch earns the first reward again. Had the streak
        // gone on, it would have earned 40 and made 100.
        EXPECT_EQ(game.scores, 70);
    }
}

TEST(MemoryGame, AMismatchStaysUpForItsDelayAndATappedThirdCardMeanwhileIsIgnored) {
    MemoryWorld w;
    auto& game = w.Ready();
    auto [a, b] = w.Mismatch();
    w.Tap(a);
    w.Tap(b);
    EXPECT_TRUE(a->isFaceUp && b->isFaceUp);
    TouchCard* third = nullptr;
    // Leaves the last card that is neither of the two; it may be the partner of one of them, which
    // makes no difference here.
    for (TouchCard* c : game.memoryCards)
        if (c != a && c != b) third = c;
    w.Tap(third);
    EXPECT_FALSE(third->isFaceUp);
    // This stops a tenth of a second before the delay ends, and the next 0.15 goes 0.05 past it,
    // so turning back too early or too late both fail.
    w.Seconds(game.timeToFaceCardDown - 0.1f);
    EXPECT_TRUE(a->isFaceUp && b->isFaceUp) << "turned down early";
    w.Seconds(0.15f);
    EXPECT_FALSE(a->isFaceUp || b->isFaceUp);
    // Checked after the delay too, since a tap that was stored rather than dropped would turn the
    // card only now.
    EXPECT_FALSE(third->isFaceUp) << "the tap during the mismatch was kept";
    w.Tap(third);
    EXPECT_TRUE(third->isFaceUp) << "play did not resume after the mismatch";
}

TEST(MemoryGame, ASolvedCardCannotBeTurnedAgain) {
    MemoryWorld w;
    auto& game = w.Ready();
    // Taken before the match, because Pairs leaves solved cards out and could not find it
    // afterwards.
    TouchCard* solved = w.Pairs().at(0)[0];
    w.Match(0);
    EXPECT_FALSE(solved->mesh->activeSelf());
    w.Tap(solved);
    EXPECT_EQ(solved->canDo, 0);
    // The tap must not count as a first card either, or the next real card would be paired with
    // one already solved.
    EXPECT_EQ(game.countCardFaceUp, 0);
}

TEST(MemoryGame, FindingEveryPairWinsOnceAndTheClockLosesEvenDuringThePreview) {
    {
        MemoryWorld w;
        auto& game = w.Ready();
        while (!w.Pairs().empty() && w.wins == 0) w.Match(w.Pairs().begin()->first);
        EXPECT_EQ(w.wins, 1);
        EXPECT_EQ(w.losses, 0);
        EXPECT_EQ(GameController::Instance().CurrentGameState(), GameState::GAME_OVER);
        (void)game;
    }
    {
        MemoryWorld w;
        // Begin is used here instead of Play so that the time limit can be cut to one second
        // before the game starts.
        MiniGameController& c = w.Begin();
        static_cast<MemoryControlllerEasy*>(c.miniGameLogic)->timeToFinish = 1;
        // The start button ignores taps for its first 0.2 seconds, so the tap waits 0.25.
        w.Seconds(0.25f);
        w.TapStart();
        // The countdown, the one-second limit and 0.2 seconds to spare. The state checked next is
        // still the preview, so the loss came before a card could be turned.
        w.Seconds(Fernwick::MiniGameTest::kCountdown + 1.2f);
        EXPECT_EQ(GameController::Instance().CurrentGameState(), GameState::FLIP_OVER);
        EXPECT_EQ(w.losses, 1);
        EXPECT_EQ(w.wins, 0);
    }
}

TEST(MemoryGame, TheShuffleMovesEveryCardOntoADifferentCardsPlaceUsingEachPlaceOnce) {
    MemoryWorld w;
    MiniGameController& c = w.Begin();
    auto* game = static_cast<MemoryControlllerEasy*>(c.miniGameLogic);
    std::vector<std::pair<float, float>> before, after;
    // Places are noted before the start and again just after the countdown, because the shuffle
    // happens between the two.
    for (TouchCard* card : game->memoryCards) before.push_back({card->transform().localPosition().x, card->transform().localPosition().y});
    w.Seconds(0.25f);
    w.TapStart();
    w.Seconds(Fernwick::MiniGameTest::kCountdown + 0.1f);
    for (TouchCard* card : game->memoryCards) after.push_back({card->transform().localPosition().x, card->transform().localPosition().y});
    // Both lists follow the order of memoryCards, so at this point they are compared card by card.
    EXPECT_NE(before, after);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // Once sorted, the lists no longer say which card is where. Equal lists mean the same places
    // are in use, with none lost and none used twice.
    EXPECT_EQ(before, after);
}

TEST(MemoryGame, TheKeysMoveAFrameFromCardToCardAndSubmitTurnsTheFramedCard) {
    MemoryWorld w;
    auto& game = w.Ready();
    auto* cursor = w.eng.FindObjectOfType<Fernwick::Data::Levels::MemoryGame::CardCursor>();
    ASSERT_NE(cursor, nullptr);
    // The key is down for one frame and up for the next, so pressing the same key again later
    // counts as a new press.
    auto press = [&](engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        w.eng.Step(kFrame);
        engine::Input::SetKey(key, false);
        w.eng.Step(kFrame);
    };
    press(engine::KeyCode::Return);
    TouchCard* first = cursor->Chosen();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isFaceUp) << "the first key only shows the frame";
    // The shuffle may have put the first card at the right end: then the frame goes left.
    press(engine::KeyCode::RightArrow);
    float dir = 1;
    // The frame did not move, so the first card has nothing to its right, and left is tried
    // instead.
    if (cursor->Chosen() == first) {
        press(engine::KeyCode::LeftArrow);
        dir = -1;
    }
    TouchCard* next = cursor->Chosen();
    ASSERT_NE(next, first);
    // dir turns the difference so that one check fits both ways: going left from 100 to 0 gives -1
    // * -100 = 100, above zero.
    EXPECT_GT(dir * (next->transform().localPosition().x - first->transform().localPosition().x), 0);
    // Within one unit in height means the frame stayed in its row.
    EXPECT_NEAR(next->transform().localPosition().y, first->transform().localPosition().y, 1);
    press(engine::KeyCode::Return);
    EXPECT_TRUE(next->isFaceUp);
    EXPECT_EQ(game.countCardFaceUp, 1);
}
