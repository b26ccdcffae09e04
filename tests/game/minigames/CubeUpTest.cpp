// Cube-up: the stacking (a match lifts the column and the cube, the others catch up), the
// wrong colour and the crash into a raised column, the win and the loss reaching the hub
// once, the speed-ups, the pickups, the colour draw, and a replay giving the same run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/minigames/LockCubeTemplates.h"
#include "game/minigames/cubeup/CoinAndPower.h"
#include "game/minigames/cubeup/CoinPowerSpawner.h"
#include "game/minigames/cubeup/CubeController.h"
#include "game/minigames/cubeup/CubeKeys.h"
#include "game/minigames/cubeup/GameManager.h"
#include "game/minigames/cubeup/ObjectPooling.h"
#include "game/minigames/cubeup/TileController.h"
#include "game/minigames/cubeup/TileHolder.h"
#include "tests/game/minigames/MiniGameTestSupport.h"

namespace N = Fernwick::Data::Levels::MiniGameTemplateNames;
namespace C = Fernwick::Data::Levels::CubeUp;
using Fernwick::MiniGameTest::MiniWorld;
using Fernwick::QuestTest::kFrame;

namespace {

// Members are initialised in declared order: the world first, then the game that Play starts, then
// the cube found through it. Reordering them would read a reference before it is bound. Both
// references point into the world, so they are good only while the game object lives.
struct Tower {
    MiniWorld w;
    C::GameManager& game;
    C::CubeController& cube;

    explicit Tower(uint64_t seed, const char* tmpl = N::CUBE_UP)
        : w(tmpl, true, seed), game(w.Play<C::GameManager>()), cube(*game.cubeController) {}

    C::TileController* Under() const { return w.eng.FindObjectOfType<C::CubeKeys>()->Under(); }
    float CubeX() const { return cube.transform().position().x; }
    float CubeY() const { return cube.transform().position().y; }
    // Up to 0.3 on either side of the centre counts, a band 0.6 wide, so a tap made here falls
    // well away from the column's edges.
    bool OverMiddleOf(const C::TileController& t) const {
        return std::abs(t.transform().position().x - CubeX()) < 0.3f;
    }
    bool StepUntil(const std::function<bool()>& done, int frames = 3000) { return w.eng.StepUntil(done, frames, kFrame); }
    // A press on the column as drawn.
    void Tap(C::TileController& t) {
        // Press and release both come before the step, so the game meets a whole tap in a single
        // frame.
        engine::Vec2 at = Fernwick::MiniGameTest::Centre(*t.square);
        engine::EventSystem::Get().PressAt(at);
        engine::EventSystem::Get().ReleaseAt(at);
        w.eng.Step(kFrame);
    }
    // Waits for the cube over the middle of a column whose colour is (or is not) its own.
    C::TileController* WaitOver(bool sameColour) {
        // Stays null when the wait runs out of frames, so callers assert on the result before
        // using it.
        C::TileController* found = nullptr;
        StepUntil([&] {
            C::TileController* t = Under();
            // The colour test is compared with the wish, so one line serves both cases. With
            // sameColour false and both colours 2, true != false holds and the wait goes on.
            if (!t || !OverMiddleOf(*t) || (t->colorInd == cube.colorInd) != sameColour) return false;
            found = t;
            return true;
        });
        return found;
    }
    // Taps every match until the game ends; the frames it took. A loss destroys the game at
    // once, so the cube is read while it lasts.
    int PlayToTheEnd(float& lastX) {
        int frames = 0;
        // The cap of 7200 frames ends a run that never finishes; the caller then sees no win and
        // fails instead of hanging.
        while (w.wins == 0 && w.losses == 0 && frames < 60 * 120) {
            lastX = CubeX();
            C::TileController* t = Under();
            // The cube can stay inside the middle band for several frames, so colour and place
            // alone could allow repeated taps. A column whose cubeDetector is active is passed
            // over.
            if (game.Running() && t && OverMiddleOf(*t) && t->colorInd == cube.colorInd && !t->cubeDetector->activeSelf())
                Tap(*t);
            else
                w.eng.Step(kFrame);
            // Tap steps one frame itself, as the other branch does, so this counts real frames
            // whichever way the loop went.
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST(CubeUp, AMatchLiftsTheColumnAndTheCubeHalfAMetreScoresOneTracedAndTheOthersCatchUp) {
    for (uint64_t seed : {2u, 5u, 11u}) {
        SCOPED_TRACE(seed);
        Tower tower(seed);
        Fernwick::MiniGameTest::ProgressTrace progress;
        C::TileController* t = tower.WaitOver(true);
        ASSERT_NE(t, nullptr);
        // Height, direction and column index are read before the tap, since the match changes what
        // the later lines compare against.
        const float y = tower.CubeY();
        const bool right = tower.cube.direction.x > 0;
        const int index = t->tileIndex;
        tower.Tap(*t);
        // A tenth of a second is enough for the score and the new colour; the lift is judged
        // later, after a further second.
        tower.w.Seconds(0.1f);
        EXPECT_EQ(tower.game.currentScore, 1);
        EXPECT_EQ(progress.args, (std::vector<std::string>{"{\"game\":\"CubeUp\",\"score\":1}"}));
        // The cube takes the colour of the next column on its way (any colour past the last).
        int next = right ? index + 1 : index - 1;
        // Moving right from column 1 the next is 2, whose colour is checked. From column 3 it
        // would be 4, outside the board, where no particular colour is expected.
        if (next >= 0 && next < 4) {
            EXPECT_EQ(tower.cube.colorInd, tower.game.tileController[size_t(next)]->colorInd);
        }
        tower.w.Seconds(1);
        // The score is read again once the others have caught up, to show that their rise earns
        // nothing.
        EXPECT_EQ(tower.game.currentScore, 1);
        EXPECT_NEAR(tower.CubeY() - y, C::CubeController::RISE, 0.01f);
        for (C::TileController* other : tower.game.tileController) {
            EXPECT_EQ(other->steps, 1) << "column " << other->tileIndex;
            EXPECT_NEAR(other->transform().position().y, C::CubeController::RISE, 0.001f);
        }
        EXPECT_FALSE(tower.game.gameOver);
    }
}

TEST(CubeUp, Fire1JumpAndSubmitTapTheColumnUnderTheCube) {
    for (const char* button : {"Fire1", "Jump", "Submit"}) {
        SCOPED_TRACE(button);
        Tower tower(2);
        ASSERT_NE(tower.WaitOver(true), nullptr);
        // The button stays down across exactly one step, then is let go, so it acts as one tap.
        engine::Input::PressButton(button);
        tower.w.eng.Step(kFrame);
        engine::Input::ReleaseButton(button);
        tower.w.Seconds(0.2f);
        EXPECT_EQ(tower.game.currentScore, 1);
    }
}

TEST(CubeUp, AWrongColourEndsTheGameAndTheLossReachesTheHubOnceTwoSecondsLater) {
    for (uint64_t seed : {3u, 6u}) {
        SCOPED_TRACE(seed);
        Tower tower(seed);
        C::TileController* t = tower.WaitOver(false);
        ASSERT_NE(t, nullptr);
        tower.Tap(*t);
        // Ten frames at most: the wrong colour must end the game almost at once, not when the cube
        // next reaches something.
        ASSERT_TRUE(tower.StepUntil([&] { return tower.game.gameOver; }, 10));
        // Read now, because the loss that follows destroys the game and the reference would no
        // longer hold.
        EXPECT_EQ(tower.game.currentScore, 0);
        // 1.9 seconds stops just short of the two-second delay, and the further 0.2 brings it to
        // 2.1, just past it. The two waits pin the delay from both sides.
        tower.w.Seconds(1.9f);
        EXPECT_EQ(tower.w.losses, 0);
        tower.w.Seconds(0.2f);
        EXPECT_EQ(tower.w.losses, 1);
        EXPECT_EQ(tower.w.wins, 0);
        EXPECT_TRUE(tower.w.WorldShown());
        // Waits as long again as the whole delay, so a second report from a repeating timer would
        // show up.
        tower.w.Seconds(2);
        EXPECT_EQ(tower.w.losses, 1);
    }
}

TEST(CubeUp, AColumnRaisedAheadOfTheCubeStopsItAgainstItsSide) {
    for (uint64_t seed : {1u, 4u}) {
        SCOPED_TRACE(seed);
        Tower tower(seed);
        // The cube starts over column 0, moving right: column 2 lies ahead.
        C::TileController& ahead = *tower.game.tileController[2];
        tower.w.Seconds(0.1f);
        // The rest of the test depends on column 2 being ahead, so the starting place is checked
        // rather than assumed.
        ASSERT_EQ(tower.Under(), tower.game.tileController[0]);
        tower.Tap(ahead);
        EXPECT_EQ(ahead.steps, 1);
        ASSERT_TRUE(tower.StepUntil([&] { return tower.game.gameOver; }, 600)) << "the cube runs into the column";
        // Half of the column's width of 1.23 is 0.615, taken off the centre to give its left side.
        // With the centre at 3, the side is 2.385 and the cube must have stopped between 1.885 and
        // 2.385.
        const float side = ahead.transform().position().x - 1.23f / 2;
        EXPECT_LT(tower.cube.transform().position().x, side);
        EXPECT_GT(tower.cube.transform().position().x, side - 0.5f);
        tower.w.Seconds(2.2f);
        EXPECT_EQ(tower.w.losses, 1);
        EXPECT_TRUE(tower.w.WorldShown());
    }
}

TEST(CubeUp, ReachingTheTargetScoreWinsAtOnceAndAReplayWithTheSameSeedPlaysTheSame) {
    for (uint64_t seed : {3u, 7u}) {
        SCOPED_TRACE(seed);
        // Results are kept outside the loop because each run's Tower is gone before the two runs
        // are compared.
        int frames[2];
        float x[2];
        for (int run = 0; run < 2; ++run) {
            Tower tower(seed);
            frames[run] = tower.PlayToTheEnd(x[run]);
            EXPECT_EQ(tower.w.wins, 1);
            EXPECT_EQ(tower.w.losses, 0);
            // A won game is still there to be read, unlike a lost one, because a win waits for the
            // level-end screen.
            EXPECT_EQ(tower.game.currentScore, 25);
            EXPECT_TRUE(tower.w.WorldShown());
        }
        EXPECT_EQ(frames[0], frames[1]);
        // Compared exactly, with no tolerance: the same seed and the same steps must give the same
        // float, so the slightest drift between runs fails.
        EXPECT_EQ(x[0], x[1]);
    }
}

TEST(CubeUp, TheCubeSpeedsUpAfterThe6th11th21stAnd41stCountedBounceUpTo8) {
    Tower tower(2);
    struct Step {
        int bounces;
        float speed;
    };
    // Each stage is 1.5 times the one before: 2, 3, 4.5, 6.75, and then 10.125, which is cut to 8.
    // The pairs 5 and 6, and 10 and 11, sit on both sides of a threshold. One tower runs through
    // all the rows, so they must stay in rising order.
    for (Step s : {Step{5, 2}, Step{6, 3}, Step{10, 3}, Step{11, 4.5f}, Step{21, 6.75f}, Step{41, 8}, Step{81, 8}}) {
        SCOPED_TRACE(s.bounces);
        // The count is set by hand instead of waiting for real bounces; the step after it lets the
        // cube work out its speed.
        tower.cube.hitByWall = s.bounces;
        tower.w.eng.Step(kFrame);
        EXPECT_FLOAT_EQ(tower.cube.speed, s.speed);
    }
}

TEST(CubeUp, ACoinAddsOneCoinWhateverItsPointsAndASlowDownKeeps60Percent) {
    Tower tower(5);
    auto& money = *tower.w.root->moneyData;
    money.SetMoney(10);
    // Fields are filled in before the pickup is moved onto the cube and switched on, so they are
    // ready when the two first touch.
    auto Drop = [&](engine::GameObject* pickup, C::CoinAndPower::Type type) {
        ASSERT_NE(pickup, nullptr);
        auto* p = pickup->GetComponent<C::CoinAndPower>();
        p->type = type;
        // Three differs from the one coin expected, so adding the points instead would give 13,
        // not 11.
        p->coinPoint = 3;
        p->spawner = tower.game.spawner;
        p->cubeController = &tower.cube;
        pickup->transform().SetPosition(tower.cube.transform().position());
        pickup->SetActive(true);
        tower.w.Seconds(0.1f);
        EXPECT_FALSE(pickup->activeSelf()) << "taken";
    };
    Drop(tower.game.pool->GetCoins(), C::CoinAndPower::Type::coins);
    EXPECT_EQ(money.Money(), 11);
    const float speed = tower.cube.speed;
    Drop(tower.game.pool->GetSlowDown(), C::CoinAndPower::Type::slowDown);
    EXPECT_FLOAT_EQ(tower.cube.speed, speed * 0.6f);
    Drop(tower.game.pool->GetSlowDown(), C::CoinAndPower::Type::slowDown);
    // Slow-downs multiply: 0.6 of 0.6 is 0.36 of the speed read before the first. From 2 the cube
    // goes to 1.2 and then 0.72.
    EXPECT_FLOAT_EQ(tower.cube.speed, speed * 0.36f);
}

TEST(CubeUp, CoinsPickedBeforeACrashAreInTheSaveFile) {
    Tower tower(6);
    ASSERT_NE(tower.w.root->saveData, nullptr);
    auto& money = *tower.w.root->moneyData;
    money.SetMoney(40);
    engine::GameObject* coin = tower.game.pool->GetCoins();
    auto* pickup = coin->GetComponent<C::CoinAndPower>();
    pickup->type = C::CoinAndPower::Type::coins;
    pickup->cubeController = &tower.cube;
    coin->transform().SetPosition(tower.cube.transform().position());
    coin->SetActive(true);
    tower.w.Seconds(0.1f);
    ASSERT_EQ(money.Money(), 41);
    tower.Tap(*tower.game.tileController[3]);  // ahead of the cube: it crashes
    ASSERT_TRUE(tower.StepUntil([&] { return tower.w.losses > 0; }, 60 * 10));
    // Clearing the money in memory first means that the 41 seen after Load can come only from the
    // save.
    money.SetMoney(0);
    ASSERT_TRUE(tower.w.root->saveData->Load().IsOk());
    EXPECT_EQ(money.Money(), 41);
}

TEST(CubeUp, EveryColourDrawLeavesExactlyOneColumnWithTheCubesColour) {
    Tower tower(8);
    C::TileHolder& holder = *tower.game.tileHolder;
    for (int draw = 0; draw < 200; ++draw) {
        // The remainder walks through all the colours in turn, so each index serves as the cube's
        // colour many times over.
        holder.cubeColorInd = draw % int(holder.colors.size());
        holder.Reroll();
        int same = 0;
        std::vector<int> seen;
        for (C::TileController* t : tower.game.tileController) {
            same += t->colorInd == holder.cubeColorInd;
            seen.push_back(t->colorInd);
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(same, 1);
        // std::unique finds only neighbouring repeats, hence the sort. 3, 1, 3, 0 becomes 0, 1, 3,
        // 3 and the returned end falls short, while four different colours leave it at seen.end().
        EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "the columns' colours differ";
    }
    // Too few colours to keep them apart: still a draw, never a hang.
    holder.colors.resize(3);
    // Four columns cannot have four different colours out of three, so only the range of the
    // indices is checked from here on.
    holder.Reroll();
    for (C::TileController* t : tower.game.tileController) EXPECT_LT(t->colorInd, 3);
}


TEST(CubeUp, ATowerThrownAwayMidGameTakesItsBoardAndHandsTheWorldBack) {
    Tower tower(4);
    ASSERT_NE(tower.w.eng.Find("CubeUpBoard"), nullptr);
    tower.w.eng.Destroy(&tower.w.Controller()->gameObject());
    // Time passes before looking, so that the destruction and the clean-up that hangs on it have
    // taken effect.
    tower.w.Seconds(0.1f);
    EXPECT_EQ(tower.w.eng.Find("CubeUpBoard"), nullptr);
    EXPECT_EQ(tower.w.eng.FindObjectOfType<C::CubeController>(true), nullptr);
    EXPECT_TRUE(tower.w.WorldShown());
}
