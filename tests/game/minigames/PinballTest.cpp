// Pinball: the flippers launch a ball, the drain takes it, gold hits score and move the gold,
// the table gets harder on its steps, and a win or a loss reaches the hub once. The table
// runs on the 2D physics at a fixed step, so a replay of a seed plays the same.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/Controls.h"
#include "game/minigames/pinball/GameManager.h"
#include "game/minigames/pinball/ScoreManager.h"
#include "game/minigames/pinball/SoundManager.h"
#include "game/minigames/pinball/TargetPoint.h"
#include "tests/game/minigames/MiniGameTestSupport.h"

using Fernwick::MiniGameTest::MiniWorld;
using Fernwick::QuestTest::kFrame;
namespace N = Fernwick::Data::Levels::MiniGameTemplateNames;
namespace P = Fernwick::Data::Levels::MiniGamePinball;
using engine::Vec2;

namespace {

// The table as the hub hears its result (a lost game is destroyed with its quest at once).
struct AtResult {
    // The starting values differ from what a finished game leaves, such as 99 balls or a table
    // still on, so a test that reads them without a result having been reported fails.
    P::GameState state = P::GameState::Prepare;
    bool gameOver = false, goldLeft = true, tableOn = true;
    size_t balls = 99;
    int drains = 0, gameOverSounds = 0;
};

// The members are built in the order they are declared: the world first, then the game that Start
// brings up in it. The game reference is good only while the mini-game exists, so after a loss the
// tests read the copy in at instead.
struct Table {
    MiniWorld w;
    P::GameManager& game;
    AtResult at;

    explicit Table(uint64_t seed = 1, const char* name = N::PINBALL) : w(name, true, seed), game(Start(w)) {
        // Runs inside the hub's win and loss callbacks, while the table can still be read. It is
        // registered once the game is running, after the world's own counters.
        auto snapshot = [this] {
            at.state = game.GameState();
            at.gameOver = game.gameOver;
            at.goldLeft = game.currentTarget.Get() != nullptr;
            at.tableOn = game.table.Get() && game.table->activeSelf();
            at.balls = game.listBall.size();
            at.drains = game.soundManager->PlayedCount(P::SoundManager::Sound::eploring);
            at.gameOverSounds = game.soundManager->PlayedCount(P::SoundManager::Sound::gameOver);
        };
        w.hub->Win.AddCallback(snapshot);
        w.hub->Lose.AddCallback(snapshot);
    }

    static P::GameManager& Start(MiniWorld& w) {
        Fernwick::Game::Controls::DefineBindings();
        // Input is shared by the whole test program, so a button left held by an earlier test
        // would swing a flipper from the first frame.
        engine::Input::ReleaseAll();
        return w.Play<P::GameManager>();
    }

    // Gives null for an index past the end or a ball that is gone, so callers stepping through a
    // drain can test the result. Indices shift down when an earlier ball leaves the list.
    engine::GameObject* Ball(size_t i = 0) const { return i < game.listBall.size() ? game.listBall[i].Get() : nullptr; }
    engine::Rigidbody2D* Body(size_t i = 0) const {
        engine::GameObject* b = Ball(i);
        return b ? b->GetComponent<engine::Rigidbody2D>() : nullptr;
    }
    int Score() const { return game.scoreManager->Score(); }
    engine::GameObject* Point() const { return game.currentTargetPoint.Get(); }

    // Puts the ball where a point of the table is, still.
    void Place(engine::GameObject& ball, Vec2 at) {
        // Positions in these tests are in the table's own space, and this turns them into world
        // space, so they hold wherever the table stands.
        ball.transform().SetPosition(game.table->transform().TransformPoint(engine::Vec3(at, 0)));
        // A ball keeps its speed when it is moved, so without this it would fly on from the new
        // place.
        ball.GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
    }
    // Sends the first ball into the gold and lets the table react.
    void HitGold() {
        engine::GameObject* gold = game.currentTarget.Get();
        ASSERT_NE(gold, nullptr);
        // Place expects table space, so the gold's world position is converted here and converted
        // back there. The depth is dropped on the way.
        engine::Vec3 p = game.table->transform().InverseTransformPoint(gold->transform().position());
        // A ball must be in play, since the pointer is used unchecked.
        Place(*Ball(), {p.x, p.y});
        // The hit is found by the physics and not called directly, so frames have to pass before
        // the score and the new gold can be read.
        w.eng.StepFrames(2, kFrame);
    }
    // Holds the ball in mid-air away from everything, so only the test moves it.
    void Park() {
        // Gravity stays off after this, so HitGold can be called again and again without the ball
        // falling into the drain between hits.
        Body()->gravityScale = 0;
        Place(*Ball(), {-2.6f, 6.5f});
    }
    // The angle is in degrees from rest. A raised left flipper reads positive and a raised right
    // one negative, so callers compare against 20 and -20.
    float FlipperAngle(bool left) const {
        return (left ? game.leftFlipper : game.rightFlipper)->GetComponent<engine::HingeJoint2D>()->jointAngle();
    }
};

} // namespace

TEST(Pinball, StartsWithOneBallOneGoldAndAFillingRing) {
    for (uint64_t seed : {1u, 7u}) {
        SCOPED_TRACE(seed);
        Table t(seed);
        EXPECT_EQ(t.game.GameState(), P::GameState::Playing);
        EXPECT_EQ(t.game.listBall.size(), 1u);
        ASSERT_NE(t.game.currentTarget.Get(), nullptr);
        EXPECT_TRUE(t.game.currentTarget->CompareTag("Gold"));
        ASSERT_NE(t.Point(), nullptr);
        EXPECT_TRUE(t.Point()->activeSelf());
        int shown = 0;
        // Adds one for each active child, so a leftover ring from another point would make the sum
        // 2.
        for (engine::Transform* p : t.game.targetPointManager->transform().children()) shown += p->gameObject().activeSelf();
        EXPECT_EQ(shown, 1);
        t.w.Seconds(3);
        // The ring shows the time used as a share of the time allowed: with 20 seconds allowed, 3
        // seconds fill 0.15. The tolerance covers the short stretch already played before the wait
        // began.
        EXPECT_NEAR(t.Point()->GetComponent<engine::Image>()->fillAmount(), 3 / t.game.targetAliveTime, 0.02f);
        // The gold sits where its ring is, on the table.
        engine::Vec3 gold = t.game.table->transform().InverseTransformPoint(t.game.currentTarget->transform().position());
        Vec2 spot = t.Point()->GetComponent<P::TargetPoint>()->spot;
        EXPECT_NEAR(gold.x, spot.x, 1e-4f);
        EXPECT_NEAR(gold.y, spot.y, 1e-4f);
    }
}

TEST(Pinball, AHeldFlipperLaunchesABallLyingOnItUpTheTable) {
    struct Case {
        const char* how;
        bool left;
    };
    for (Case c : {Case{"left key", true}, Case{"right key", false}, Case{"left half touch", true},
                   Case{"right half touch", false}}) {
        SCOPED_TRACE(c.how);
        Table t;
        // Dropped onto the middle of the flipper at rest, it rolls down towards the tip.
        float side = c.left ? -1 : 1;
        t.Place(*t.Ball(), {side * 0.95f, 1.5f});
        t.w.Seconds(0.3f);
        ASSERT_LT(t.Body()->position().y - t.game.table->transform().position().y, 1.6f) << "the ball lies on the flipper";
        std::string how = c.how;
        // The case's wording picks the input: names with "key" press the flipper's button, the
        // others hold the pointer at a fifth or four fifths of the screen's width.
        if (how.find("key") != std::string::npos) {
            engine::Input::PressButton(c.left ? P::GameManager::FLIPPER_LEFT : P::GameManager::FLIPPER_RIGHT);
        } else {
            engine::Input::SetPointer({engine::Screen::width() * (c.left ? 0.2f : 0.8f), 100}, true);
        }
        // The highest point is kept, not the last one, because the ball may be on its way down
        // again when the 60 frames end. It may also have drained, hence the null check in the
        // loop.
        float top = 0;
        for (int frame = 0; frame < 60; ++frame) {
            t.w.eng.Step(kFrame);
            if (engine::GameObject* b = t.Ball()) top = std::max(top, b->transform().position().y);
        }
        engine::Input::ReleaseAll();
        EXPECT_GT(top, 5) << "the flip sends the ball well up the table";
        // No frame has been stepped since the release, so the joint still has the angle it reached
        // while held.
        EXPECT_GT(std::abs(t.FlipperAngle(c.left)), 0) << "the held flipper swung";
        // The button was down for all 60 frames, yet the sound is counted once: it belongs to the
        // start of a flip, not to each held frame.
        EXPECT_EQ(t.game.soundManager->PlayedCount(P::SoundManager::Sound::flipping), 1);
        EXPECT_EQ(t.w.losses, 0);
    }
}

TEST(Pinball, ThePointerDrivesOnlyTheFlipperOnItsHalfAndTheMiddleCountsAsRight) {
    struct Case {
        float x;  // fraction of the screen's width
        bool left, right;
    };
    // The pair 0.499 and 0.5 pins the boundary: the left half ends just short of the middle, and
    // the middle itself belongs to the right.
    for (Case c : {Case{0.1f, true, false}, Case{0.499f, true, false}, Case{0.5f, false, true}, Case{0.9f, false, true}}) {
        SCOPED_TRACE(c.x);
        Table t;
        // With the ball out of the way nothing can drain and end the game during the waits, and
        // nothing pushes on the flippers.
        t.Park();
        engine::Input::SetPointer({engine::Screen::width() * c.x, 50}, true);
        t.w.Seconds(0.3f);
        // Read while the pointer is still down, so the decision is checked apart from the swing it
        // causes.
        P::GameManager::Hold h = P::GameManager::ReadHold();
        EXPECT_EQ(h.left, c.left);
        EXPECT_EQ(h.right, c.right);
        // Up is counter-clockwise on the left and clockwise on the right; a flipper let be stays down.
        EXPECT_EQ(t.FlipperAngle(true) > 20, c.left);
        EXPECT_EQ(t.FlipperAngle(false) < -20, c.right);
        engine::Input::ReleaseAll();
        // Half a second lets the flippers drop. The three degrees allowed below cover a flipper
        // that has not quite settled.
        t.w.Seconds(0.5f);
        EXPECT_NEAR(t.FlipperAngle(true), 0, 3) << "let go, it falls back";
        EXPECT_NEAR(t.FlipperAngle(false), 0, 3);
    }
}

TEST(Pinball, TheOnlyBallInTheDrainLosesOnceAndOneOfTwoDoesNot) {
    for (uint64_t seed : {1u, 5u}) {
        SCOPED_TRACE(seed);
        Table t(seed);
        t.game.CreateBall();
        t.w.eng.Step(kFrame);
        ASSERT_EQ(t.game.listBall.size(), 2u);
        // A weak reference lets the test recognise the surviving ball later without keeping it
        // alive.
        engine::WeakRef<engine::GameObject> second = t.Ball(1);
        // The second ball hangs weightless high on the table, so the first one alone can reach the
        // drain.
        t.Body(1)->gravityScale = 0;
        t.Place(*t.Ball(1), {-2.6f, 6.5f});
        // Straight down the middle with both flippers up: nothing stops it.
        engine::Input::PressButton(P::GameManager::FLIPPER_LEFT);
        engine::Input::PressButton(P::GameManager::FLIPPER_RIGHT);
        // The flippers need time to swing up and open the middle before the ball is put above it.
        t.w.Seconds(0.2f);
        t.Place(*t.Ball(0), {0, 1.2f});
        t.w.Seconds(1);
        EXPECT_EQ(t.w.losses, 0) << "a ball is still in play";
        ASSERT_EQ(t.game.listBall.size(), 1u);
        // The drained ball has left the list, so the second ball has moved from index 1 to index
        // 0.
        EXPECT_EQ(t.Ball(0), second.Get());
        EXPECT_EQ(t.game.soundManager->PlayedCount(P::SoundManager::Sound::eploring), 1);

        // With its weight back, the last ball falls through the same gap, and this time no ball
        // remains.
        t.Body(0)->gravityScale = 1;
        t.Place(*t.Ball(0), {0, 1.2f});
        t.w.Seconds(1);
        engine::Input::ReleaseAll();
        EXPECT_EQ(t.w.losses, 1);
        EXPECT_EQ(t.w.wins, 0);
        // From here the table is judged by the snapshot, because the loss destroys the game that
        // the reference points to.
        EXPECT_EQ(t.at.state, P::GameState::GameOver);
        EXPECT_TRUE(t.at.gameOver);
        EXPECT_FALSE(t.at.goldLeft) << "the gold bursts with the loss";
        EXPECT_FALSE(t.at.tableOn) << "the table stops with the game";
        // One drain sound for each of the two balls, while the game-over sound below comes once
        // for the game.
        EXPECT_EQ(t.at.drains, 2);
        EXPECT_EQ(t.at.gameOverSounds, 1);
        EXPECT_TRUE(t.w.WorldShown());
        t.w.Seconds(1);
        EXPECT_EQ(t.w.losses, 1);
        EXPECT_EQ(t.w.Controller(), nullptr) << "the lost quest took the table with it";
        EXPECT_EQ(t.w.eng.Find("PinballTable"), nullptr);
    }
}

TEST(Pinball, EachGoldHitScoresTracesItsScoreAndMovesTheGoldToAnotherPoint) {
    for (uint64_t seed : {2u, 9u}) {
        SCOPED_TRACE(seed);
        Table t(seed);
        // Set up after the game has started, and destroyed before the table because locals go in
        // reverse order, which clears the global trace hook.
        Fernwick::MiniGameTest::ProgressTrace progress;
        t.Park();
        std::vector<engine::GameObject*> points;
        // Nine golds stay below the tenth, where the table changes, and the eleventh, which wins,
        // so each round meets the same table.
        for (int hit = 1; hit <= 9; ++hit) {
            // Kept from before the hit, so the checks can tell the old point, now hidden, from the
            // new one.
            engine::GameObject* before = t.Point();
            points.push_back(before);
            t.HitGold();
            EXPECT_EQ(t.Score(), hit);
            ASSERT_EQ(progress.args.size(), size_t(hit)) << "one trace event a gold";
            EXPECT_EQ(progress.args.back(), "{\"game\":\"Pinball\",\"score\":" + std::to_string(hit) + "}");
            EXPECT_NE(t.Point(), before) << "never the point just used";
            EXPECT_FALSE(before->activeSelf());
            EXPECT_TRUE(t.Point()->activeSelf());
            // The new ring must start from empty. If it carried on from the old one, the time left
            // would shrink with each gold.
            EXPECT_NEAR(t.Point()->GetComponent<engine::Image>()->fillAmount(), 0, 0.05f) << "a fresh ring";
        }
        EXPECT_EQ(t.w.eng.Find("PinballScore")->GetComponent<engine::Text>()->text, "9");
        EXPECT_EQ(t.game.soundManager->PlayedCount(P::SoundManager::Sound::hitGold), 9);
        EXPECT_EQ(t.w.wins + t.w.losses, 0);
    }
}

TEST(Pinball, TheTenthGoldChangesTheTableAndTheEleventhWinsOnce) {
    Table t(3);
    // Fixed here so that the value of 18 expected after the tenth gold is one step of 2 from a
    // known start.
    t.game.targetAliveTime = 20;  // the rules' default
    t.Park();
    auto colour = [&] { return t.game.leftFlipper->GetComponentInChildren<engine::SpriteRenderer>()->color; };
    engine::Color first = colour();
    engine::Color fence = t.game.fence->GetComponentInChildren<engine::SpriteRenderer>()->color;
    EXPECT_EQ(first, fence) << "one colour for the whole table";
    // Nine golds bring the score to one below the step, and the first obstacle must still be
    // hidden.
    for (int hit = 0; hit < 9; ++hit) t.HitGold();
    EXPECT_FALSE(t.game.obstacleManager->transform().GetChild(0)->gameObject().activeSelf());
    t.HitGold();
    EXPECT_EQ(t.game.obstacleCounter, 1);
    EXPECT_TRUE(t.game.obstacleManager->transform().GetChild(0)->gameObject().activeSelf());
    // Each step shows one more obstacle, so the second child stays hidden after the first step.
    EXPECT_FALSE(t.game.obstacleManager->transform().GetChild(1)->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(t.game.targetAliveTime, 18);
    EXPECT_EQ(t.game.listBall.size(), 1u) << "no extra ball before 15";
    EXPECT_EQ(t.w.wins, 0) << "ten is not above ten";
    // The score goes from 10 to 11 and is now above ten, which is what the win asks for.
    t.HitGold();
    EXPECT_EQ(t.w.wins, 1);
    EXPECT_EQ(t.w.losses, 0);
    EXPECT_EQ(t.at.state, P::GameState::Playing) << "a win leaves the state as it was";
    EXPECT_FALSE(t.at.tableOn);
    // The snapshot's starting value is 99, so a zero here also proves that the callback ran.
    EXPECT_EQ(t.at.balls, 0u) << "the balls go with the game";
    t.w.Seconds(1);
    EXPECT_EQ(t.w.wins, 1);
}

TEST(Pinball, TargetTimeStepsDownToOneStepBelowTheMinimumThenBackUpToIt) {
    struct Case {
        float before, after;
    };
    // The step is 2 and the minimum 3. The minimum is compared before the step and not after, so 4
    // still drops to 2, below it. From 3 there is no further drop, and 2 is lifted back to 3.
    for (Case c : {Case{20, 18}, Case{4, 2}, Case{3, 3}, Case{2, 3}}) {
        SCOPED_TRACE(c.before);
        Table t;
        // Makes the very first gold reach a difficulty step, so one hit is enough for each case.
        t.game.scoreToIncreaseDifficulty = 1;
        t.game.targetAliveTime = c.before;
        t.Park();
        t.HitGold();
        EXPECT_FLOAT_EQ(t.game.targetAliveTime, c.after);
    }
}

TEST(Pinball, AGoldLeftUntilItsRingIsFullLosesAndEveryBallBursts) {
    for (uint64_t seed : {4u, 8u}) {
        SCOPED_TRACE(seed);
        Table t(seed);
        // With five seconds allowed, the 4.5 second wait fills about 0.9 of the ring, above the
        // 0.85 checked, and the next second runs past the end.
        t.game.targetAliveTime = 5;
        t.Park();
        t.game.CreateBall();
        t.w.eng.Step(kFrame);
        t.Body(1)->gravityScale = 0;
        // The second ball hangs on the other side from the parked one, so the two do not touch.
        t.Place(*t.Ball(1), {2.6f, 6.5f});
        engine::WeakRef<engine::GameObject> a = t.Ball(0), b = t.Ball(1);
        t.w.Seconds(4.5f);
        EXPECT_EQ(t.w.losses, 0);
        EXPECT_GT(t.Point()->GetComponent<engine::Image>()->fillAmount(), 0.85f);
        t.w.Seconds(1);
        EXPECT_EQ(t.w.losses, 1);
        EXPECT_EQ(t.w.wins, 0);
        // A weak reference tests false once its object is destroyed, so neither ball may be left.
        EXPECT_FALSE(a || b) << "both balls burst";
        // No drain sound, so the balls went with the loss and not through the drain.
        EXPECT_EQ(t.at.drains, 0);
        EXPECT_EQ(t.at.gameOverSounds, 1);
        EXPECT_FALSE(t.at.goldLeft);
    }
}

TEST(Pinball, TheQuickTableAddsASecondBallAtItsEighthGold) {
    Table t(1, N::PINBALL_RUSH);
    t.Park();
    // After seven golds there is one obstacle and still one ball. The eighth brings the second
    // obstacle and the extra ball together.
    for (int hit = 0; hit < 7; ++hit) t.HitGold();
    EXPECT_EQ(t.game.listBall.size(), 1u);
    EXPECT_EQ(t.game.obstacleCounter, 1);
    t.HitGold();
    EXPECT_EQ(t.game.listBall.size(), 2u);
    EXPECT_EQ(t.game.obstacleCounter, 2);
}

TEST(Pinball, ASeedPlayedWithTheSameFlipsEndsTheSame) {
    // The same presses on the same frames: the score, the gold's place and the ball's path agree.
    auto play = [](uint64_t seed) {
        Table t(seed);
        // Stops at the first result or after 1200 frames, so a game that neither wins nor loses
        // still ends.
        for (int frame = 0; frame < 60 * 20 && t.w.wins + t.w.losses == 0; ++frame) {
            // Each flipper is held for 12 frames out of 50, the right one half a cycle later: the
            // left on frames 0 to 11, the right on 25 to 36, then again from 50 and 75.
            bool left = frame % 50 < 12, right = (frame + 25) % 50 < 12;
            left ? engine::Input::PressButton(P::GameManager::FLIPPER_LEFT)
                 : engine::Input::ReleaseButton(P::GameManager::FLIPPER_LEFT);
            right ? engine::Input::PressButton(P::GameManager::FLIPPER_RIGHT)
                  : engine::Input::ReleaseButton(P::GameManager::FLIPPER_RIGHT);
            t.w.eng.Step(kFrame);
        }
        engine::Input::ReleaseAll();
        std::vector<float> state{float(t.w.wins), float(t.w.losses)};
        // The game reference no longer points to anything after a loss, so the score and positions
        // below must not be read.
        if (t.w.losses > 0) return state;  // the table is gone with its quest
        state.push_back(float(t.Score()));
        if (engine::GameObject* b = t.Ball()) {
            state.push_back(b->transform().position().x);
            state.push_back(b->transform().position().y);
        }
        // The sibling index names the point in a way that two separate worlds share; their
        // pointers would differ.
        if (engine::GameObject* p = t.Point()) state.push_back(float(p->transform().GetSiblingIndex()));
        return state;
    };
    for (uint64_t seed : {1u, 6u}) {
        SCOPED_TRACE(seed);
        // The floats are compared exactly, with no tolerance, so the smallest drift in the physics
        // or the random numbers shows up. A missing ball or point changes the length and fails
        // too.
        EXPECT_EQ(play(seed), play(seed));
    }
}
