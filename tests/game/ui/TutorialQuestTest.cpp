// The tutorial as a quest of its own: it is the running quest while the lessons last, no giver
// offers anything meanwhile, and its end wins it and is saved.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/Animal.h"
#include "game/core/Controls.h"
#include "game/core/GameStateFinish.h"
#include "game/core/Player.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/quests/LevelCollectCoins.h"
#include "game/quests/LevelTutorial.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGUIController.h"
#include "game/quests/QuestGiver.h"
#include "game/quests/QuestScreens.h"
#include "game/scenes/HudCanvas.h"
#include "game/scenes/TutorialBuilder.h"
#include "game/ui/GameMessage.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/Tutorial.h"
#include "tests/game/customization/CustomizationTestSupport.h"
#include "tests/game/ui/TutorialTestSupport.h"

using namespace Fernwick;
using Data::Levels::Level;
using Fernwick::Test::kDt;
using Game::Tutorial;

namespace {

// What a test can vary about the level. The defaults describe a player past the first launch who
// has not yet had the tutorial.
struct Flags {
    bool firstLaunch = false, showTutorial = true, tutorialQuest = true;
    // The flags as the save in the data folder holds them.
    bool fromSave = false;
};

// A level with a coin quest and the tutorial quest, the quest screens, the HUD, one giver 15 m
// from the deer and what starts the tutorial.
struct TutorialLevel {
    // Declared first, so the engine is built before the other members and destroyed after them.
    // The raw pointers below refer to objects created in it and must not be used once the level is
    // gone.
    engine::Engine eng;
    Data::GameData* root = nullptr;
    Game::GameState* hub = nullptr;
    Game::GameTimeController* time = nullptr;
    Data::Levels::QuestScreens screens;
    Data::Levels::QuestGiver* giver = nullptr;
    Menu::Customization::CustomizationSexAndName* firstLaunchMenu = nullptr;

    explicit TutorialLevel(Flags f = {}) {
        Build(f.tutorialQuest);
        // Build has already filled the customization data by now. Returning here leaves the flags
        // as they were loaded, while the assignments below would overwrite what the save says.
        if (f.fromSave) return;
        looks().firstLaunch = f.firstLaunch;
        looks().showTutorial = f.showTutorial;
    }

    void Build(bool withTutorialQuest) {
        Game::RegisterTutorialTemplate(eng);
        engine::Engine::BuildScope scope(eng);
        auto* data = eng.CreateGameObject("GameData");
        root = data->AddComponent<Data::GameData>();
        // No generated quests are added, which fixes the order of the list: the coin quest at
        // index 0 and the tutorial, if wanted, at index 1. TutorialQuest and the tests rely on
        // those positions.
        Data::test::FillContent(*root, {.quests = 0});
        root->customiztionData = Fernwick::Test::ShippedLooks();
        auto coins = std::make_unique<Data::Levels::LevelCollectCoins>();
        coins->description = "qCoins1Desc";
        coins->needCoins = 1;
        root->levelData->levels.push_back(std::move(coins));
        if (withTutorialQuest) {
            auto tutorial = std::make_unique<Data::Levels::LevelTutorial>();
            tutorial->description = "qTutorialDesc";
            tutorial->reward = 30;
            tutorial->xpReward = 20;
            // Ties the quest to the template registered at the top of Build, from which its
            // lessons are created.
            tutorial->levelPrefabs = {Game::TUTORIAL_TEMPLATE};
            root->levelData->levels.push_back(std::move(tutorial));
        }
        data->AddComponent<Localization::LocalizationService>();

        auto* hubObject = eng.CreateGameObject("GameState");
        hub = hubObject->AddComponent<Game::GameState>();
        time = hubObject->AddComponent<Game::GameTimeController>();
        auto* deer = eng.CreateGameObject("Deer");
        deer->SetTag("Player");
        deer->AddComponent<Game::Animal>();
        hub->player = deer->AddComponent<Game::Player>();
        auto* giverObject = eng.CreateGameObject("Giver");
        giverObject->transform().SetPosition({15, 0, 0});
        giver = giverObject->AddComponent<Data::Levels::QuestGiver>();

        engine::Canvas* canvas = Game::BuildMainCanvas(eng);
        screens = Data::Levels::BuildQuestScreens(canvas->gameObject(), *hub, *time);
        Game::CustomizationMenuParts parts =
            Game::BuildCustomizationMenu(eng, canvas->transform(), Menu::Centered({0, 0}, {150, 60}), time, nullptr, false);
        firstLaunchMenu = Game::BuildSexAndNameMenu(eng, canvas->transform(), parts, time, nullptr);
        Game::BuildTutorialQuestStart(*canvas, *time);
    }

    Data::Levels::QuestController& quests() { return *screens.questController; }
    Menu::Customization::CustomizationData& looks() { return *root->customiztionData; }
    // Gives null when the level was built without the tutorial quest, as the list then holds only
    // the coin quest.
    Level* TutorialQuest() { return root->levelData->levels.size() > 1 ? root->levelData->levels[1].get() : nullptr; }
    // Null while no lessons object exists, which the tests use to tell that lessons have not begun
    // or are gone.
    Tutorial* Lessons() { return eng.FindObjectOfType<Tutorial>(); }
    bool WinShown() { return screens.winMenu->winMenu->activeSelf(); }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kDt) eng.Step(kDt);
    }
    // The default of 99 lies beyond the steps that exist, so a plain Play() goes through to the
    // end of the lessons.
    void Play(int untilStep = 99) { Fernwick::Test::PlayLessons(eng, untilStep); }
};

} // namespace

TEST(TutorialQuest, RunsAsTheQuestOfTheLevelWithAnEmptyMissionLineAndNoOffersThenItsEndWinsItAndIsSaved) {
    Data::test::TempDataDir dir;
    TutorialLevel l;
    // The tutorial does not start in the first frame; 1.2 s is the time these tests allow it to
    // begin.
    l.Run(1.2f);
    ASSERT_EQ(l.quests().currentQuest, l.TutorialQuest());
    ASSERT_NE(l.Lessons(), nullptr);
    EXPECT_TRUE(l.Lessons()->running());
    EXPECT_FALSE(l.screens.questGUI->missionText->gameObject().activeSelf()) << "the mission line shows";
    EXPECT_EQ(l.screens.questGUI->missionText->text, "");
    EXPECT_FALSE(l.giver->gameObject().activeSelf()) << "a giver stays out while the lessons run";

    // Calls the controller directly, as if the deer stood beside the giver, so the refusal does
    // not rest on the giver merely being hidden.
    l.quests().PlayerNearQuestGiver(l.giver);
    EXPECT_EQ(l.screens.questGUI->offeredQuest, nullptr) << "a giver offered a quest during the lessons";
    EXPECT_EQ(l.root->levelData->levels[0]->startedTimes, 0);

    l.Play(11);
    // Reaching a late step is not enough. The flag may be cleared only when the last lesson has
    // ended, so that stopping just before it still repeats the tutorial.
    EXPECT_TRUE(l.looks().showTutorial) << "done before the last step ended";
    EXPECT_EQ(l.quests().currentQuest, l.TutorialQuest());
    l.Play();
    EXPECT_FALSE(l.looks().showTutorial);
    EXPECT_TRUE(l.WinShown()) << "the end of the lessons does not win their quest";
    // The 30 coins are the reward set in Build, already paid while the win window is open.
    EXPECT_EQ(l.root->moneyData->Money(), 30);

    // The quest stays current until the win window is closed. This press ends it, and the frames
    // after it let the lessons go and the giver return.
    l.screens.winMenu->resumeButton->onClick.Invoke();
    l.Run(0.1f);
    EXPECT_EQ(l.quests().currentQuest, nullptr);
    EXPECT_EQ(l.Lessons(), nullptr) << "the lessons outlive their quest";
    EXPECT_TRUE(l.giver->gameObject().activeSelf() && l.giver->Active()) << "the giver near the start stays away";
    EXPECT_EQ(l.TutorialQuest()->startedTimes, 0) << "the game's start of it counted as an offer";
    // Asked ten times over, so that a choice which varies between calls has more chances to show
    // the tutorial.
    for (int i = 0; i < 10; ++i) EXPECT_NE(l.quests().ChooseQuest(), l.TutorialQuest()) << "a giver offers the tutorial";
}

TEST(TutorialQuest, ASecondLaunchSkipsItAndQuittingHalfWayStartsItAgainFromTheFirstStep) {
    // One data folder serves all three levels below, and each level reads what the one before it
    // saved. The inner blocks destroy a level before the next is built, as separate launches
    // would.
    Data::test::TempDataDir dir;
    {
        TutorialLevel l;
        l.Run(1.2f);
        l.Play(4);
        ASSERT_EQ(l.Lessons()->stepNum, 4);
        l.root->saveData->Save();  // what quitting does
    }
    {
        TutorialLevel again({.fromSave = true});
        EXPECT_TRUE(again.looks().showTutorial);
        EXPECT_EQ(again.TutorialQuest()->startedTimes, 0);
        again.Run(1.2f);
        ASSERT_EQ(again.quests().currentQuest, again.TutorialQuest());
        // Step 4 had been reached when the save was made, but progress inside the lessons is not
        // kept: the quest begins again at step 0.
        EXPECT_EQ(again.Lessons()->stepNum, 0);
        again.Play();
        // Unlike the first launch, no Save is called here. The finished tutorial has to reach the
        // data folder without the test's help.
        again.screens.winMenu->resumeButton->onClick.Invoke();
        again.Run(0.1f);
    }
    TutorialLevel third({.fromSave = true});
    // Longer than the 1.2 s in which the lessons began above, so their absence does not just mean
    // that it is too early.
    third.Run(1.5f);
    EXPECT_FALSE(third.looks().showTutorial);
    EXPECT_EQ(third.quests().currentQuest, nullptr);
    EXPECT_EQ(third.Lessons(), nullptr);
}

TEST(TutorialQuest, TheFirstLaunchMenuStartsItWhenThePlayerStarts) {
    Data::test::TempDataDir dir;
    TutorialLevel l({.firstLaunch = true});
    l.Run(1.2f);
    // The same wait that starts the lessons elsewhere must not start them here, as the menu has
    // not been completed.
    EXPECT_EQ(l.quests().currentQuest, nullptr) << "the lessons began before the deer was named";
    l.firstLaunchMenu->ChooseSex(Skills::SkillData::Gender::Female);
    l.firstLaunchMenu->input->SetText("Hazel");
    ASSERT_EQ(l.firstLaunchMenu->TryStart(), "");
    // The quest is current as soon as TryStart returns, with no frame stepped. The lessons
    // themselves are checked only after some time has run.
    EXPECT_EQ(l.quests().currentQuest, l.TutorialQuest());
    l.Run(1.2f);
    ASSERT_NE(l.Lessons(), nullptr);
    EXPECT_TRUE(l.Lessons()->running());
}

TEST(TutorialQuest, LessonsSwitchedOffHalfWayEndTheirQuestUnpaidAndTheGiversComeBack) {
    Data::test::TempDataDir dir;
    TutorialLevel l;
    l.Run(1.2f);
    l.Play(3);
    // Deactivating the lessons object stands for switching them off. The quest must then end by
    // itself, without a win and without its reward.
    l.Lessons()->gameObject().SetActive(false);
    l.Run(0.1f);
    EXPECT_EQ(l.quests().currentQuest, nullptr);
    EXPECT_FALSE(l.WinShown());
    EXPECT_EQ(l.root->moneyData->Money(), 0);
    // Stopping early does not count as having done the tutorial, so it remains to be shown.
    EXPECT_TRUE(l.looks().showTutorial);
    EXPECT_TRUE(l.giver->gameObject().activeSelf());
}

TEST(TutorialQuest, AQuestListWithoutItIsReportedAndTheLevelPlaysOnWithTheTutorialStillToBeShown) {
    Data::test::TempDataDir dir;
    // The capture opens before the level is built, so a report made during construction is caught
    // as well as one made while it runs.
    engine::LogCapture log;
    TutorialLevel l({.tutorialQuest = false});
    l.Run(1.2f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no playable tutorial quest"));
    EXPECT_EQ(l.quests().currentQuest, nullptr);
    // With no quest to carry them the lessons do not run either, and the giver is out at once
    // instead of waiting for an end that would never come.
    EXPECT_EQ(l.Lessons(), nullptr);
    EXPECT_TRUE(l.looks().showTutorial);
    EXPECT_TRUE(l.giver->gameObject().activeSelf());
}
