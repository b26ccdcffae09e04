/*
 * Runs the whole game world without visuals in a temporary save folder and follows the deer into
 * its home and back, through buying an improvement, the home tutorial and the way to the menu. A
 * test begins with StartWorld, which loads the world and gets past the first launch; GoHome then
 * takes the deer through the door. Movement is done by setting positions and stepping frames, so
 * that the zones see the deer arrive. World options, preferences and the data folder outlive a
 * single engine, so the fixture sets them before each test and resets them after.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ads/HouseAdNetwork.h"
#include "engine/ui/InputField.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/ui/Tutorial.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/core/Animal.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/home/ImprovementController.h"
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/WorldBuilder.h"
#include "tests/game/WorldSceneSupport.h"
#include "tests/support/TempDir.h"

using namespace Fernwick;
using engine::Vec3;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// The world without meshes in a save folder of its own, on the seed of the parameter.
class HomeScene : public ::testing::TestWithParam<uint32_t> {
protected:
    // The data folder is redirected first here and given back last in TearDown, so both clearings
    // of the preferences run while the redirection holds.
    void SetUp() override {
        engine::Platform::SetDataDirOverride(data.path().string());
        engine::PlayerPrefs::DeleteAll();
        Game::CurrentWorldOptions().visuals = false;
        Game::CurrentWorldOptions().seed = GetParam();
    }
    void TearDown() override {
        Game::CurrentWorldOptions() = savedOptions;
        engine::PlayerPrefs::DeleteAll();
        engine::Platform::SetDataDirOverride("");
    }

    // Loads the world and lets it settle.
    Game::Player& StartWorld(engine::Engine& eng) {
        // The ad consent was given on an earlier launch: no consent form over the world.
        engine::PlayerPrefs::SetString(Ad::HouseAdNetwork::ConsentPreferenceKey, "nonPersonalized");
        Game::RegisterGame(eng);
        eng.LoadSceneNow("game");
        eng.StepFrames(2, kDt);
        PastFirstLaunch(eng);
        eng.StepFrames(3, kDt);
        // The deer belongs to the loaded scene, so the reference must not be used once the engine
        // is gone.
        return *Game::GameState::instance->player;
    }

    // A new data folder is a first launch: name the deer and leave the tutorial for later, as
    // a player who has played before would be.
    static void PastFirstLaunch(engine::Engine& eng) { test::PastFirstLaunch(eng); }

    // Puts the deer a few metres off a zone, then into it, so the zone sees it enter.
    static void WalkInto(engine::Engine& eng, Game::Player& deer, const Vec3& zone) {
        deer.transform().SetPosition(zone + Vec3(4, 0, 4));
        eng.StepFrames(2, kDt);
        deer.transform().SetPosition(zone);
        eng.StepFrames(2, kDt);
    }

    static bool HomeLoaded(engine::Engine& eng) { return eng.GetScene(Game::HOME_SCENE) != nullptr; }

    // Walks in through the house door and waits for the home to be there.
    void GoHome(engine::Engine& eng, Game::Player& deer) {
        WalkInto(eng, deer, eng.Find("HomeEntrance")->transform().position());
        // A failed assert leaves only this function, so callers wrap GoHome in
        // ASSERT_NO_FATAL_FAILURE to stop as well. Finding HomeArrival is the sign that the home
        // is loaded.
        ASSERT_TRUE(eng.StepUntil([&] { return eng.Find("HomeArrival") != nullptr; }, 30, kDt));
        eng.StepFrames(3, kDt);
    }

    test_support::TempDir data{"fernwick-home"};
    // Copied when the fixture is built, before SetUp changes the options, so TearDown can restore
    // them.
    const Game::WorldOptions savedOptions = Game::CurrentWorldOptions();
};

// On the ground plane: the deer's feet settle onto the ground after a move.
float Distance(const Vec3& a, const Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }
} // namespace

TEST_P(HomeScene, TheDeerGoesHomeThroughTheDoorAndComesBackWhereItWentInWithItsStateKept) {
    engine::LogCapture log;
    engine::Engine eng;
    Game::Player& deer = StartWorld(eng);
    engine::GameObject* entrance = eng.Find("HomeEntrance");
    ASSERT_NE(entrance, nullptr);
    const Vec3 door = entrance->transform().position();
    // Half health makes a reset to full visible when the deer comes back.
    deer.SetHealth(deer.MaxHealth() * 0.5f);
    const float health = deer.Health(), energy = deer.Energy();

    WalkInto(eng, deer, door);
    EXPECT_NE(eng.Find("Loading"), nullptr) << "the loading screen shows while the home loads";
    ASSERT_TRUE(eng.StepUntil([&] { return eng.Find("HomeArrival") != nullptr; }, 30, kDt));
    eng.StepFrames(3, kDt);
    EXPECT_EQ(eng.Find("Loading"), nullptr) << "an area's loading screen hides itself";
    EXPECT_LT(Distance(deer.transform().position(), eng.Find("HomeArrival")->transform().position()), 0.5f);
    EXPECT_EQ(eng.ActiveScene()->name(), "game") << "the world stays loaded under the home";

    WalkInto(eng, deer, eng.Find("HomeExit")->transform().position());
    ASSERT_TRUE(eng.StepUntil([&] { return !HomeLoaded(eng); }, 30, kDt));
    // Thirty frames are half a second, time in which a door zone that reacted to the returning
    // deer would start loading the home again.
    eng.StepFrames(30, kDt);
    EXPECT_LT(Distance(deer.transform().position(), door), 0.5f) << "back where it went in";
    EXPECT_FALSE(HomeLoaded(eng)) << "coming back inside the door zone loads nothing";
    EXPECT_FLOAT_EQ(deer.Health(), health);
    // Energy changes with time, so it may differ by up to one point, while health must be the
    // same.
    EXPECT_LE(std::abs(deer.Energy() - energy), 1.0f) << "energy runs on as it would have";

    // Out of the zone and in again: home once more.
    WalkInto(eng, deer, door);
    EXPECT_TRUE(eng.StepUntil([&] { return eng.Find("HomeArrival") != nullptr; }, 30, kDt));
    // The log has been captured since before the engine was made, so the whole trip, both ways and
    // in again, must pass without an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_P(HomeScene, AnImprovementRaisesTheStatItNamesOnlyWithEnoughCoinsAndSurvivesARestart) {
    float builtMaxHealth = 0;
    {
        // The first engine is gone at the end of this block, which makes the second start below a
        // restart of the game. The test itself carries only builtMaxHealth across.
        engine::Engine eng;
        Game::Player& deer = StartWorld(eng);
        auto* root = Data::GameData::Instance();
        Data::Home::HomeData::Improvement* bush = root->homeData->Find("impBerryBush");
        ASSERT_NE(bush, nullptr);
        ASSERT_EQ(bush->type, Data::Home::ImprovementType::Life);
        const float before = deer.MaxHealth();
        ASSERT_NO_FATAL_FAILURE(GoHome(eng, deer));

        // The controller has one buy button for its spots, so what a click buys must depend on the
        // spot entered last.
        auto* buy = eng.Find("ImprovementSpots")->GetComponent<Data::Home::ImprovementController>()->buyButton;
        engine::GameObject* spot = eng.Find("Spot_impBerryBush");
        ASSERT_NE(spot, nullptr);
        // One coin short: nothing is taken. The salt lick's spot is visited first: its
        // handler must not stay on the button.
        root->moneyData->SetMoney(bush->price - 1);
        WalkInto(eng, deer, eng.Find("Spot_impSaltLick")->transform().position());
        WalkInto(eng, deer, spot->transform().position());
        ASSERT_TRUE(buy->gameObject().activeInHierarchy()) << "the buy panel shows at an unbuilt spot";
        buy->onClick.Invoke();
        EXPECT_FALSE(bush->bought);
        EXPECT_EQ(root->moneyData->Money(), bush->price - 1);

        // Exactly the price: built, paid for, and the deer is stronger at once.
        root->moneyData->SetMoney(bush->price);
        // No second walk is needed: the panel stays open after the refused purchase, and the same
        // button now goes through.
        buy->onClick.Invoke();
        EXPECT_TRUE(bush->bought);
        EXPECT_EQ(root->moneyData->Money(), 0);
        EXPECT_FLOAT_EQ(deer.MaxHealth(), before + float(bush->improveValue));
        EXPECT_FALSE(buy->gameObject().activeInHierarchy());
        EXPECT_NE(eng.Find("Improvement"), nullptr) << "the built improvement stands in the home";
        EXPECT_FALSE(root->homeData->Find("impSaltLick")->bought);
        WalkInto(eng, deer, spot->transform().position());
        EXPECT_FALSE(buy->gameObject().activeInHierarchy()) << "a built spot only names its bonus";
        builtMaxHealth = deer.MaxHealth();
    }
    // The data folder belongs to the fixture, so this engine starts on what the first one saved.
    engine::Engine eng;
    Game::Player& deer = StartWorld(eng);
    const auto* bush = Data::GameData::Instance()->homeData->Find("impBerryBush");
    ASSERT_NE(bush, nullptr);
    EXPECT_TRUE(bush->bought) << "the purchase was saved";
    EXPECT_FLOAT_EQ(deer.MaxHealth(), builtMaxHealth);
}

TEST_P(HomeScene, TheHomeTutorialCannotBeClosedInItsFirstHalfSecondAndNeverShowsAgainOnceClosed) {
    engine::Engine eng;
    Game::Player& deer = StartWorld(eng);
    ASSERT_NO_FATAL_FAILURE(GoHome(eng, deer));
    ASSERT_TRUE(eng.StepUntil([&] { return eng.Find("HomeTutorMessage") != nullptr; }, 120, kDt));
    auto* close = eng.Find("HomeTutorClose")->GetComponent<engine::Button>();
    // Clicked as soon as the message is found, so the click must be ignored.
    close->onClick.Invoke();
    EXPECT_NE(eng.Find("HomeTutorMessage"), nullptr) << "too early to close";
    // 40 frames at a sixtieth of a second are about 0.67 seconds, past the half second.
    eng.StepFrames(40, kDt);
    close->onClick.Invoke();
    EXPECT_EQ(eng.Find("HomeTutorMessage"), nullptr);
    EXPECT_TRUE(Data::GameData::Instance()->homeData->homeTutorialFinished);

    WalkInto(eng, deer, eng.Find("HomeExit")->transform().position());
    ASSERT_TRUE(eng.StepUntil([&] { return !HomeLoaded(eng); }, 30, kDt));
    // The deer came back inside the door zone, so it is taken out before it goes in again.
    deer.transform().SetPosition(deer.transform().position() + Vec3(6, 0, 6));
    eng.StepFrames(2, kDt);
    ASSERT_NO_FATAL_FAILURE(GoHome(eng, deer));
    // 120 frames are two seconds, in which a tutorial that ignored its finished flag could show
    // again.
    eng.StepFrames(120, kDt);
    EXPECT_EQ(eng.Find("HomeTutorMessage"), nullptr);
}

TEST_P(HomeScene, LeavingTheWorldForTheMenuShowsTheLoadingScreenUntilTheMenuIsThere) {
    engine::Engine eng;
    StartWorld(eng);
    EXPECT_EQ(eng.Find("Loading"), nullptr);
    // The key is down for one frame and up for the next, so Escape counts as a single press.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    eng.Step(kDt);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    eng.Step(kDt);
    engine::GameObject* toMenu = eng.Find("PauseMenuButton");
    ASSERT_NE(toMenu, nullptr) << "Escape pauses";
    toMenu->GetComponent<engine::Button>()->onClick.Invoke();
    eng.Step(kDt);
    EXPECT_NE(eng.Find("Loading"), nullptr);
    // The active scene is tested for null first, so the wait can go on even if there is none
    // during the change.
    ASSERT_TRUE(eng.StepUntil([&] { return eng.ActiveScene() && eng.ActiveScene()->name() == "menu"; }, 30, kDt));
}

// Each test runs once per seed, so its result does not rest on a single generated world.
INSTANTIATE_TEST_SUITE_P(Seeds, HomeScene, ::testing::Values(3u, 11u));
