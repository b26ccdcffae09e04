// The ad break before an interstitial, and the interstitial the level asks for at its start.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/AdBreakScreen.h"
#include "game/core/GameState.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/quests/LevelCollectCoins.h"
#include "game/quests/LevelData.h"
#include "game/quests/LevelTutorial.h"
#include "game/quests/QuestController.h"
#include "tests/game/ads/AdTestSupport.h"

using namespace Fernwick;
using AdTest::kFrame;
using AdTest::Prefs;

namespace {

// The run's singletons first (as the menu makes them), then a level with its hub and ad
// break screen, as a scene load would.
struct Level {
    // Members are destroyed in reverse order: the engine goes first, then the preferences are
    // wiped, and the data folder goes last, while nothing uses it any more.
    test_support::TempDataDir dir;
    Prefs prefs;
    engine::Engine eng;
    Data::GameData* root = nullptr;
    Game::GameState* hub = nullptr;
    Ad::AdBreakScreen* adBreak = nullptr;

    // A null `consent` stores no answer, which leaves the network not ready and the consent form
    // open.
    explicit Level(const char* consent = "nonPersonalized", bool firstLaunch = false, bool showTutorial = false)
        : prefs(consent) {
        {
            engine::Engine::BuildScope scope(eng);
            auto* rootObject = eng.CreateGameObject("GameData");
            root = rootObject->AddComponent<Data::GameData>();
            root->levelData = std::make_unique<Data::Levels::LevelData>();
            rootObject->AddComponent<Localization::LocalizationService>();
            Ad::CreateAdSingletons(eng);
        }
        eng.Step(kFrame);
        // Set after the singletons have had a frame and before the hub exists, because the
        // interstitial the level asks for at its start depends on both flags.
        root->customiztionData->firstLaunch = firstLaunch;
        root->customiztionData->showTutorial = showTutorial;
        {
            engine::Engine::BuildScope scope(eng);
            hub = eng.CreateGameObject("GameState")->AddComponent<Game::GameState>();
            auto* canvas = Menu::UiKit::Canvas(eng, "MainCanvas");
            adBreak = hub->adBreak = Ad::BuildAdBreakScreen(canvas->transform());
        }
    }
    // Adding a half rounds to the nearest frame. Without it a quotient such as 53.9999 for 0.9
    // seconds would be cut to 53 frames instead of 54.
    void Seconds(float s) { eng.StepFrames(int(s / kFrame + 0.5f), kFrame); }
    bool Shown(const char* name) const { return eng.Find(name) != nullptr; }
};

// A development or a release build for the length of a test.
struct BuildKind {
    // Initialised before the constructor's body changes the setting, so it holds the value found,
    // which the destructor puts back.
    bool was = engine::Log::IsDevelopmentBuild();
    explicit BuildKind(bool development) { engine::Log::SetDevelopmentBuild(development); }
    ~BuildKind() { engine::Log::SetDevelopmentBuild(was); }
};

} // namespace

TEST(InterstitialAtLevelStart, IsNeverShownOnTheFirstLaunchWhileTheTutorialIsPending) {
    struct Case {
        bool firstLaunch, showTutorial, shown;
    };
    // All four combinations, as only both flags together hold the ad back; either one alone must
    // not.
    for (Case c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}, Case{false, false, true}}) {
        SCOPED_TRACE(::testing::Message() << "first launch " << c.firstLaunch << ", tutorial " << c.showTutorial);
        Level level("nonPersonalized", c.firstLaunch, c.showTutorial);
        level.eng.StepFrames(3, kFrame);
        EXPECT_EQ(level.Shown("AdBreakWindow"), c.shown);
        // Long enough for the countdown to run out and the interstitial to follow it. That ad
        // keeps the time scale at 0, while a level without one runs on at 1.
        level.Seconds(3);
        EXPECT_EQ(level.Shown("HouseInterstitial"), c.shown);
        EXPECT_EQ(engine::Time::timeScale(), c.shown ? 0.0f : 1.0f);
    }
}

TEST(AdBreak, FreezesTheGameForThreeBeatsOfRealTimeThenRestoresTheScaleItFound) {
    // 0.5 shows that the scale isn't simply reset to 1, and 0 that a game already paused stays
    // paused after the break.
    for (float found : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(found);
        Level level("nonPersonalized", /*firstLaunch=*/true, /*showTutorial=*/true);  // no break of its own
        level.eng.StepFrames(2, kFrame);
        engine::Time::SetTimeScale(found);
        int shown = 0;
        float scaleAtAd = -1;
        level.adBreak->Show([&] {
            ++shown;
            // Read inside the callback because the scale must be back before the ad opens. An
            // interstitial restores the scale it found, so opening it at 0 would leave the game
            // frozen after closing.
            scaleAtAd = engine::Time::timeScale();
        });
        EXPECT_TRUE(level.Shown("AdBreakWindow"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        auto* countdown = level.eng.Find("AdBreakCountdown")->GetComponent<engine::Text>();
        EXPECT_EQ(countdown->text, "...");
        // The checks fall 1.0, 1.9 and 2.9 seconds after the start: two dots, one dot, then
        // closed. The countdown moves although the time scale is 0, so it can't run on scaled
        // time.
        level.Seconds(1.0f);
        EXPECT_EQ(countdown->text, "..");
        // This request must be dropped, not queued: its callback would bring `shown` to 2, and the
        // count ends at 1.
        level.adBreak->Show([&] { ++shown; });  // a second request while one runs
        level.Seconds(0.9f);
        EXPECT_EQ(countdown->text, ".");
        EXPECT_EQ(shown, 0);
        level.Seconds(1.0f);
        EXPECT_FALSE(level.Shown("AdBreakWindow"));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(scaleAtAd, found);
        EXPECT_EQ(engine::Time::timeScale(), found);
    }
}

TEST(AdBreak, AnInterstitialRequestWithNoAdReadyShowsNeitherCountdownNorAdInAnyBuild) {
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development build" : "release build");
        BuildKind kind(development);
        Level level(nullptr);  // consent not given yet: the network is not ready
        level.eng.StepFrames(2, kFrame);
        // Confirms that consent is still open, so the missing ad below has the intended cause.
        ASSERT_TRUE(level.Shown("ConsentForm"));
        level.hub->ShowInterstitialMobileAd();
        level.Seconds(3);
        EXPECT_FALSE(level.Shown("AdBreakWindow"));
        EXPECT_FALSE(level.Shown("HouseInterstitial"));
        EXPECT_FALSE(level.adBreak->Running());
    }
}

TEST(Interstitial, IsNeverShownOverTheTutorialsLessons) {
    Level level("nonPersonalized", /*firstLaunch=*/true, /*showTutorial=*/true);  // no break of its own
    auto* quests = level.hub->gameObject().AddComponent<Data::Levels::QuestController>();
    level.Seconds(0.1f);
    Data::Levels::LevelTutorial lessons;
    Data::Levels::LevelCollectCoins coins;
    // The tutorial quest has to come first. Once the coin quest has opened the break, its window
    // would still be up and spoil a check that expects none.
    for (Data::Levels::Level* quest : {static_cast<Data::Levels::Level*>(&lessons), static_cast<Data::Levels::Level*>(&coins)}) {
        SCOPED_TRACE(quest->KindName());
        quests->currentQuest = quest;
        level.hub->ShowInterstitialMobileAd();
        level.eng.StepFrames(2, kFrame);
        EXPECT_EQ(level.Shown("AdBreakWindow"), quest == &coins);
    }
    // Both quests are locals declared after `level` and are destroyed before it, so the controller
    // must not keep a pointer to them while the engine shuts down.
    quests->currentQuest = nullptr;
}
