// Stop-the-lock: the hit window around the dot, misses by tap and by letting the dot pass,
// the ten levels with their hit counts, the win and the loss reaching the hub once, and the
// colour and level kept in the preferences.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/LockCubeTemplates.h"
#include "game/minigames/stoplock/ColorManager.h"
#include "game/minigames/stoplock/DotPosition.h"
#include "game/minigames/stoplock/GameManager.h"
#include "game/minigames/stoplock/Player.h"
#include "tests/game/minigames/MiniGameTestSupport.h"

namespace N = Fernwick::Data::Levels::MiniGameTemplateNames;
namespace S = Fernwick::Data::Levels::StopTheLock;
using Fernwick::MiniGameTest::MiniWorld;
using Fernwick::QuestTest::kFrame;

namespace {

// The references are filled in the order of declaration: the world, then the running game, then
// the needle and dot taken from that game. They are good only while that game exists, so a test
// that starts the quest again must look its objects up anew.
struct Lock {
    MiniWorld w;
    S::GameManager& game;
    S::Player& needle;
    S::DotPosition& dot;

    explicit Lock(uint64_t seed, const char* tmpl = N::LOCK)
        : w(tmpl, true, seed), game(w.Play<S::GameManager>()), needle(*game.player()), dot(*game.dotPosition()) {}

    // The distance from the dot's middle to the needle's tip, in the same units as the dot size,
    // so the two can be compared directly.
    float Gap() const { return glm::length(dot.GetPosition() - needle.TipPosition()); }
    // True while a level waits for its first tap and while it is being played, but not after a
    // miss or a cleared level. Waiting for it carries a test over the pause into the next try.
    bool Ready() const { return game.gameIsStarted && !game.isGameOver && !game.isSuccess(); }
    std::string Lives() const { return w.eng.Find("LockLives")->GetComponent<engine::Text>()->text; }
    std::string LevelLine() const { return game.levelTopScreen->text; }

    // A press on the field at a height given as a fraction of the screen.
    void Tap(float height = 0.4f) {
        auto& es = engine::EventSystem::Get();
        engine::Vec2 at{es.screenWidth() * 0.5f, es.screenHeight() * height};
        // Press and release come before the step, so the tap is complete within one frame.
        es.PressAt(at);
        es.ReleaseAt(at);
        w.eng.Step(kFrame);
    }
    bool StepUntil(const std::function<bool()>& done, int frames = 2000) { return w.eng.StepUntil(done, frames, kFrame); }
    // The first tap of a level only sets the needle moving and is not judged as a hit or a miss,
    // so each try needs this before HitAt.
    void StartNeedle() {
        ASSERT_TRUE(StepUntil([&] { return Ready(); }));
        ASSERT_TRUE(needle.firstMove);
        Tap();
        ASSERT_FALSE(needle.firstMove);
    }
    // Waits for the tip to come within the fraction of the dot size, then taps.
    void HitAt(float fraction) {
        // The gap is checked after each frame, so the tap comes on the first frame inside the
        // limit. A fraction of 0.3 lies well within the window, which reaches to one full dot
        // size.
        ASSERT_TRUE(StepUntil([&] { return Gap() <= dot.GetDotSize() * fraction; }));
        Tap();
    }
    // Plays every level with taps on the dot's middle; the hits each level needed.
    std::vector<int> PlayPerfectly() {
        std::vector<int> needed;
        while (w.wins == 0 && w.losses == 0) {
            // Between levels either the next one becomes ready or the win arrives. The frame limit
            // ends the loop if neither happens.
            if (!StepUntil([&] { return w.wins > 0 || Ready(); }, 600)) break;
            if (w.wins > 0) break;
            // Read before the first tap, because the number counts down with each hit.
            needed.push_back(game.numTotalOfMove);
            EXPECT_EQ(LevelLine(), std::to_string(game.currentLevel) + "/10");
            StartNeedle();
            while (!game.isSuccess() && !game.isGameOver) HitAt(0.35f);
            if (game.isGameOver) break;
            w.Seconds(0.05f);
        }
        return needed;
    }
};

} // namespace

TEST(StopTheLock, ATapWithTheTipWithinTheDotSizeIsAHitAndFartherOutAMiss) {
    struct Case {
        float from, to;  // the tap lands while the gap is in [from, to] dot sizes
        bool hit;
    };
    for (uint64_t seed : {4u, 19u})
        for (Case c : {Case{0, 0.3f, true}, Case{0.85f, 1.0f, true}, Case{1.05f, 1.6f, false}}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " gap " + std::to_string(c.from));
            Lock lock(seed);
            lock.StartNeedle();
            // Taken once before the approach, so both ends of the band are measured against the
            // same size.
            const float size = lock.dot.GetDotSize();
            ASSERT_GT(size, 0);
            // Approaching: the gap shrinks into the band.
            ASSERT_TRUE(lock.StepUntil([&] { return lock.Gap() <= c.to * size; }));
            // The needle turns in whole frames, so it could skip a narrow band. Then the tap would
            // test another distance than the case names, and the test stops here instead.
            ASSERT_GE(lock.Gap(), c.from * size) << "one frame's turn jumped over the band";
            lock.Tap();
            if (c.hit) {
                EXPECT_TRUE(lock.game.isSuccess()) << "level 1 needs exactly one hit";
                EXPECT_FALSE(lock.game.isGameOver);
            } else {
                EXPECT_TRUE(lock.game.isGameOver);
                // The lives text is read after the pause that follows a miss.
                lock.w.Seconds(S::GameManager::MISS_PAUSE + 0.05f);
                EXPECT_EQ(lock.Lives(), "2/3");
            }
        }
}

TEST(StopTheLock, TheFirstTapSendsTheNeedleTowardsTheDotsSide) {
    for (uint64_t seed : {1u, 2u, 3u, 5u, 8u, 13u}) {
        SCOPED_TRACE(seed);
        Lock lock(seed);
        ASSERT_TRUE(lock.StepUntil([&] { return lock.Ready(); }));
        bool left = lock.dot.isLeftOfScreen();
        // Rotations from 0 up to but not including 180 lie on the left. A dot at 90 makes the
        // needle's angle positive, one at 270 does not.
        EXPECT_EQ(left, lock.dot.GetRotation() >= 0 && lock.dot.GetRotation() < 180);
        lock.Tap();
        lock.w.Seconds(0.1f);
        EXPECT_EQ(lock.needle.Angle() > 0, left) << "dot at " << lock.dot.GetRotation();
    }
}

TEST(StopTheLock, APressInTheTopTenthOfTheScreenIsNeitherAHitNorAMissAndOneBelowAnywhereIs) {
    Lock lock(6);
    ASSERT_TRUE(lock.StepUntil([&] { return lock.Ready(); }));
    // A height of 0.95 is inside the top tenth, which begins at 0.9.
    lock.Tap(0.95f);
    lock.w.Seconds(0.2f);
    EXPECT_TRUE(lock.needle.firstMove) << "the needle must not start";
    // Just under the top tenth, over the counters' strip, and at the very bottom edge.
    for (float height : {0.89f, 0.005f}) {
        // A new lock with the same seed for each height, so each press is the first one that the
        // needle sees.
        Lock other(6);
        ASSERT_TRUE(other.StepUntil([&] { return other.Ready(); }));
        other.Tap(height);
        EXPECT_FALSE(other.needle.firstMove) << "a press at " << height << " starts the needle";
    }
    // This tap starts the needle. The next one is in the top tenth while the dot is still far off,
    // so if it counted it would be a miss.
    lock.Tap();
    lock.Tap(0.95f);
    EXPECT_FALSE(lock.game.isGameOver);
    EXPECT_FALSE(lock.game.isSuccess());
}

TEST(StopTheLock, Fire1JumpAndSubmitTapLikeAPressOnTheField) {
    for (const char* button : {"Fire1", "Jump", "Submit"}) {
        SCOPED_TRACE(button);
        Lock lock(10);
        ASSERT_TRUE(lock.StepUntil([&] { return lock.Ready(); }));
        engine::Input::PressButton(button);
        // The button has to stay down over a step, or the game would never see it pressed.
        lock.w.eng.Step(kFrame);
        engine::Input::ReleaseButton(button);
        lock.w.Seconds(0.2f);
        EXPECT_FALSE(lock.needle.firstMove);
        EXPECT_NE(lock.needle.Angle(), 0);
    }
}

TEST(StopTheLock, AMissWithLivesLeftRestartsTheSameLevelWithItsFullHitCount) {
    Lock lock(7);
    // Clear level 1, then take one hit of level 2 and miss the next by letting the dot pass.
    lock.StartNeedle();
    // Level 1 needs one hit, so this clears it.
    lock.HitAt(0.3f);
    ASSERT_TRUE(lock.StepUntil([&] { return lock.Ready(); }));
    ASSERT_EQ(lock.game.currentLevel, 2);
    lock.StartNeedle();
    lock.HitAt(0.3f);
    // Level 2 starts at two hits, and one taken leaves one.
    ASSERT_EQ(lock.game.numTotalOfMove, 1);
    // No tap is made here: the needle runs on past the dot, and that alone ends the try.
    ASSERT_TRUE(lock.StepUntil([&] { return lock.game.isGameOver; }, 600)) << "a dot left behind is a miss";
    ASSERT_TRUE(lock.StepUntil([&] { return lock.Ready(); }));
    EXPECT_EQ(lock.game.currentLevel, 2);
    // Back to 2, not the 1 that was left at the miss, so the hit already made is lost with the
    // life.
    EXPECT_EQ(lock.game.numTotalOfMove, 2);
    EXPECT_EQ(lock.Lives(), "2/3");
    EXPECT_TRUE(lock.needle.firstMove);
}

TEST(StopTheLock, TenLevelsNeedOneToTenHitsEachTracedAsPassedAndTheWinReachesTheHubOnceASecondLater) {
    for (uint64_t seed : {3u, 8u}) {
        SCOPED_TRACE(seed);
        Lock lock(seed);
        Fernwick::MiniGameTest::ProgressTrace progress;
        std::vector<int> needed = lock.PlayPerfectly();
        EXPECT_EQ(needed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        ASSERT_EQ(progress.args.size(), 10u) << "one trace event a level passed";
        EXPECT_EQ(progress.args.front(), "{\"game\":\"StopTheLock\",\"score\":1}");
        EXPECT_EQ(progress.args.back(), "{\"game\":\"StopTheLock\",\"score\":10}");
        EXPECT_EQ(lock.w.wins, 1);
        EXPECT_EQ(lock.w.losses, 0);
        EXPECT_TRUE(lock.w.WorldShown());
        // The fallback of 1 differs from the expected 10, so a level that was not stored fails the
        // check.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(S::GameManager::MAX_LEVEL_KEY, 1), 10);
        lock.w.Seconds(3);
        EXPECT_EQ(lock.w.wins, 1);
    }
}

TEST(StopTheLock, TheLastLifeLostShowsNoLivesAndLosesASecondLaterOnce) {
    Lock lock(9);
    for (int miss = 0; miss < 3; ++miss) {
        lock.StartNeedle();
        lock.Tap();  // at once: the dot is at least 30 degrees off
        ASSERT_TRUE(lock.game.isGameOver);
        // The third miss takes the last life and no new try follows, so waiting for one would
        // fail.
        if (miss < 2) {
            ASSERT_TRUE(lock.StepUntil([&] { return lock.Ready(); }));
        }
    }
    lock.w.Seconds(S::GameManager::MISS_PAUSE + 0.05f);
    EXPECT_EQ(lock.Lives(), "0/3");
    // The wait adds up to 0.85 seconds beyond the pause with no loss yet, and the next 0.3 takes
    // it to 1.15, by when the loss has come.
    lock.w.Seconds(0.8f);
    EXPECT_EQ(lock.w.losses, 0) << "reported a second after the last miss";
    lock.w.Seconds(0.3f);
    EXPECT_EQ(lock.w.losses, 1);
    EXPECT_EQ(lock.w.wins, 0);
    EXPECT_TRUE(lock.w.WorldShown());
    lock.w.Seconds(2);
    EXPECT_EQ(lock.w.losses, 1);
}

TEST(StopTheLock, TheBackgroundColourOfAPlayIsTheOneTheLastPlayEndedWith) {
    Lock lock(12);
    lock.StartNeedle();
    lock.HitAt(0.3f);  // a cleared level blends to another colour of the table
    // Three misses end the play, so the loss comes after the cleared level has changed the colour.
    for (int miss = 0; miss < 3; ++miss) {
        ASSERT_TRUE(lock.StepUntil([&] { return lock.Ready(); }));
        lock.StartNeedle();
        lock.Tap();
    }
    // Copied while the lock still exists, as the colour manager goes with the game.
    const engine::Color ended = lock.game.colorManager()->Background();
    lock.w.Seconds(2);
    ASSERT_EQ(lock.w.losses, 1);
    // A colour part cannot be -1, so the fallback shows up if nothing was stored.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(S::ColorManager::KEY_R, -1), ended.r);
    // The same quest again: a new lock.
    lock.w.Begin();
    // Begin has spawned a second lock, so the manager is searched for again and not reached
    // through the old game reference.
    auto* colours = lock.w.eng.FindObjectOfType<S::ColorManager>(true);
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->Background(), ended);
}

TEST(StopTheLock, AStoredColourThatIsNoColourFallsBackToTheFirstWithALogLine) {
    MiniWorld w(N::LOCK, true, 2);
    // One part is text that is not a number and the other lies outside 0 to 1. Both are stored
    // before Begin, because the lock reads its colour as it starts.
    engine::PlayerPrefs::SetString(S::ColorManager::KEY_R, "nan");
    engine::PlayerPrefs::SetFloat(S::ColorManager::KEY_G, 7);
    // Capturing starts before Begin, or the warning would already have gone by.
    engine::LogCapture log;
    w.Begin();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stored background colour"));
    auto* colours = w.eng.FindObjectOfType<S::ColorManager>(true);
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->Background(), colours->colors.at(0));
}

TEST(StopTheLock, TheRulesPanelBreaksItsLineWhereTheTableSays) {
    MiniWorld w(N::LOCK, true, 1);
    w.Begin();
    w.Seconds(0.1f);
    const std::string rules = w.eng.Find("MiniGameRules")->GetComponent<engine::Text>()->text;
    EXPECT_NE(rules.find('\n'), std::string::npos) << rules;
    // The search is for a backslash followed by the letter n, which would appear on screen if the
    // table's escape were shown as typed.
    EXPECT_EQ(rules.find("\\n"), std::string::npos) << rules;
}
