/*
 * Runs the main menu in a live engine and works it as a player would, with clicks at widget
 * centres, keys and virtual axes, then looks up the resulting objects by name. The tests register
 * the game first and load the "menu" scene second; whatever the menu takes in while loading, such
 * as a stored quality level or an added screen, has to be in place before that. An interaction is
 * followed by at least one engine step before its outcome is read. Later tests question the focus
 * system directly about the keys, hints and neighbours of the buttons.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/core/Character.h"
#include "game/core/Controls.h"
#include "game/core/TrainingMeadow.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/WorldBuilder.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/FreePrizeManager.h"
#include "game/ui/GraphicSettingsController.h"
#include "game/ui/MainMenuScreens.h"
#include "game/ui/UiKit.h"
#include "tests/support/FocusReach.h"

namespace {
// Clicks a widget the way a pointer would: at the centre of its rectangle on screen.
bool ClickWidget(engine::Engine& eng, const char* name) {
    // True means only that the widget was found and a click sent to its centre; whatever lies on
    // top there may take it. The named object must have a RectTransform, since only the object
    // itself is checked for null.
    engine::GameObject* go = eng.Find(name);
    if (!go) return false;
    engine::EventSystem::Get().ClickAt(go->GetComponent<engine::RectTransform>()->screenRect().center());
    return true;
}

// The world loads without meshes, and the process-wide options and quality level come back
// whatever the test's outcome.
class MenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        Fernwick::Game::CurrentWorldOptions().visuals = false;
        // The ad consent was given on an earlier launch: no consent form over the menu.
        engine::PlayerPrefs::SetString(Fernwick::Ad::HouseAdNetwork::ConsentPreferenceKey, "nonPersonalized");
    }
    // Runs while the engine member still exists, as the fixture is destroyed only afterwards. The
    // quality key is deleted too, so that a level stored by one test does not decide the level in
    // the next.
    void TearDown() override {
        engine::PlayerPrefs::DeleteKey(Fernwick::Ad::HouseAdNetwork::ConsentPreferenceKey);
        Fernwick::Game::CurrentWorldOptions() = savedOptions;
        engine::QualitySettings::SetQualityLevel(savedQuality);
        engine::PlayerPrefs::DeleteKey(Fernwick::Menu::Settings::GraphicSettingsController::PreferenceKey);
    }
    // Copied while the fixture is constructed, which comes before SetUp, so the copy still holds
    // the visuals setting that SetUp turns off.
    const Fernwick::Game::WorldOptions savedOptions = Fernwick::Game::CurrentWorldOptions();
    const int savedQuality = engine::QualitySettings::GetQualityLevel();
    engine::Engine eng;
};
} // namespace

TEST_F(MenuScene, PlayShowsTheLoadingScreenAndOpensTheWorld) {
    // Capturing starts before the game is registered, so the error count at the end covers
    // registration, both scenes and the change between them.
    engine::LogCapture log;
    Fernwick::Game::RegisterGame(eng);
    eng.LoadSceneNow("menu");
    eng.StepFrames(2, 1 / 60.f);
    auto* title = eng.Find("Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "Fernwick") << "texts come from the language table";
    EXPECT_EQ(eng.Find("MenuBackdrop"), nullptr) << "nothing draws here: no clearing is built";
    EXPECT_NE(eng.Find("Backdrop"), nullptr) << "the flat backdrop instead";

    ASSERT_TRUE(ClickWidget(eng, "SettingsButton"));
    eng.Step(1 / 60.f);
    EXPECT_NE(eng.Find("SettingsPanel"), nullptr);
    ASSERT_TRUE(ClickWidget(eng, "CloseSettings"));
    eng.Step(1 / 60.f);
    EXPECT_EQ(eng.Find("SettingsPanel"), nullptr);

    ASSERT_TRUE(ClickWidget(eng, "PlayButton"));
    // A single step: the loading screen has to be caught before the world replaces the menu.
    eng.Step(1 / 60.f);
    EXPECT_NE(eng.Find("Loading"), nullptr) << "the loading screen shows while the world loads";
    ASSERT_TRUE(eng.StepUntil([&] { return eng.ActiveScene() && eng.ActiveScene()->name() == "game"; }, 10, 1 / 60.f));
    eng.StepFrames(3, 1 / 60.f);
    EXPECT_NE(eng.Find("MainCanvas"), nullptr);
    EXPECT_NE(eng.Find("MobileSingleStickControl"), nullptr);
    EXPECT_EQ(eng.Find("Loading"), nullptr) << "it went away with the menu";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MenuScene, TheStoredGraphicsQualityHoldsBeforeTheSettingsOpen) {
    // Starts from the highest level while 0 is stored, so the two differ. With three levels,
    // quality goes from 2 to 0, and only reading the preference explains the change; starting at 0
    // would prove nothing.
    engine::QualitySettings::SetQualityLevel(engine::QualitySettings::count() - 1);
    engine::PlayerPrefs::SetInt(Fernwick::Menu::Settings::GraphicSettingsController::PreferenceKey, 0);
    Fernwick::Game::RegisterGame(eng);
    eng.LoadSceneNow("menu");
    eng.Step(1 / 60.f);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}

TEST_F(MenuScene, TheMeadowButtonOpensTheBoarMeadowWhereTheBoarKnocksALogOverAndEscapeGoesBack) {
    engine::LogCapture log;
    Fernwick::Game::RegisterGame(eng);
    eng.LoadSceneNow("menu");
    eng.StepFrames(2, 1 / 60.f);
    ASSERT_TRUE(ClickWidget(eng, "MeadowButton"));
    ASSERT_TRUE(eng.StepUntil([&] { return eng.ActiveScene() && eng.ActiveScene()->name() == "meadow"; }, 20, 1 / 60.f));
    // Half a second for the boar to come to rest on the ground before grounded is read.
    eng.StepFrames(30, 1 / 60.f);
    auto* rules = eng.FindObjectOfType<Fernwick::Game::TrainingMeadow>();
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(rules->character, nullptr);
    EXPECT_TRUE(rules->character->grounded);

    // Walk to the first log (straight ahead) and strike until it falls.
    engine::Input::SetVirtualAxis("Vertical", 1);
    // Walking is stopped by position and not by a frame count, so a change of walking speed does
    // not move the place from which the boar strikes.
    ASSERT_TRUE(eng.StepUntil([&] { return rules->character->transform().position().z > 6.8f; }, 400, 1 / 60.f));
    engine::Input::SetVirtualAxis("Vertical", 0);
    eng.StepFrames(30, 1 / 60.f);
    // Each try is one frame with the button down and 40 with it up, so that the next press counts
    // as a new one. The loop ends at the first knockdown, which is why exactly 1 can be expected;
    // at most it runs 12 x 41 = 492 frames, a little over 8 seconds.
    for (int i = 0; i < 12 && rules->knockdowns() == 0; ++i) {
        engine::Input::PressButton("Fire1");
        eng.Step(1 / 60.f);
        engine::Input::ReleaseButton("Fire1");
        eng.StepFrames(40, 1 / 60.f);
    }
    EXPECT_EQ(rules->knockdowns(), 1);
    EXPECT_NE(rules->counterText->text.find("1"), std::string::npos);
    EXPECT_NE(eng.Find("KnockdownPopup"), nullptr);
    // 100 frames give the popup about 1.7 seconds to go away.
    eng.StepFrames(100, 1 / 60.f);
    EXPECT_EQ(eng.Find("KnockdownPopup"), nullptr) << "the popup destroys itself";

    engine::Input::SetKey(engine::KeyCode::Escape, true);
    eng.Step(1 / 60.f);
    // Released after one frame, so the key is not still held down while the menu comes back.
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    ASSERT_TRUE(eng.StepUntil([&] { return eng.ActiveScene() && eng.ActiveScene()->name() == "menu"; }, 20, 1 / 60.f));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MenuScene, ARegisteredScreenGetsAButtonThatOpensItInPlaceOfTheMenuAndEscapeComesBack) {
    engine::LogCapture log;
    // The list of screens outlives a single test, and the menu reads it while loading, so the
    // entry is added before the load.
    Fernwick::Menu::MainMenuScreens::Add({"ExtraScreenButton", "settings", 5,
                                          [](engine::Transform& canvas) {
                                              return Fernwick::Menu::UiKit::Panel(canvas, "ExtraScreen",
                                                                                  Fernwick::Menu::Stretch(), {0, 0, 0, 1});
                                          },
                                          nullptr});
    Fernwick::Game::RegisterGame(eng);
    eng.LoadSceneNow("menu");
    // Taken out as soon as the menu is built, to keep the button out of other tests' menus. The
    // click below therefore also needs the menu to open the screen without the entry.
    Fernwick::Menu::MainMenuScreens::Remove("ExtraScreenButton");
    eng.StepFrames(2, 1 / 60.f);
    // Having the button must not build the screen: its panel is made by the callback, on the
    // click.
    EXPECT_EQ(eng.Find("ExtraScreen"), nullptr);
    ASSERT_TRUE(ClickWidget(eng, "ExtraScreenButton"));
    eng.Step(1 / 60.f);
    EXPECT_NE(eng.Find("ExtraScreen"), nullptr);
    EXPECT_EQ(eng.Find("PlayButton"), nullptr) << "the menu's own buttons make way";

    engine::Input::SetKey(engine::KeyCode::Escape, true);
    eng.Step(1 / 60.f);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    eng.Step(1 / 60.f);
    EXPECT_EQ(eng.Find("ExtraScreen"), nullptr);
    EXPECT_NE(eng.Find("PlayButton"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MenuScene, TheOpenPrizeWindowTakesTapsMeantForTheMenuButtonsBesideIt) {
    Fernwick::Game::RegisterGame(eng);
    eng.LoadSceneNow("menu");
    eng.StepFrames(2, 1 / 60.f);
    auto* manager = eng.FindObjectOfType<Fernwick::Menu::FreePrize::FreePrizeManager>();
    ASSERT_TRUE(manager && manager->rewardObject);
    engine::GameObject* prize = manager->rewardObject;
    // Opened directly, without going through whatever normally grants the prize: only the covering
    // of the menu matters here.
    prize->SetActive(true);
    eng.Step(1 / 60.f);
    for (const char* name : {"PlayButton", "SettingsButton", "AchievementsButton"}) {
        engine::GameObject* button = eng.Find(name);
        if (!button) continue;
        const engine::Vec2 at = button->GetComponent<engine::RectTransform>()->screenRect().center();
        // Asks what a tap would hit without sending one, so no button goes off during the loop.
        // Hitting nothing fails as well: the window itself, or something inside it, has to be on
        // top at that point.
        engine::Graphic* top = engine::EventSystem::Get().Raycast(at);
        EXPECT_TRUE(top && top->transform().IsChildOf(prize->transform())) << name << " is still pressable";
    }
}

TEST_F(MenuScene, QQuitsFromTheMainMenuAsFromThePauseScreen) {
    Fernwick::Game::RegisterGame(eng);
    eng.LoadSceneNow("menu");
    eng.StepFrames(2, 1 / 60.f);
    // Makes sure that no request is pending already, so the one found at the end comes from the
    // key.
    ASSERT_FALSE(eng.QuitRequested());
    engine::Input::SetKey(engine::KeyCode::Q, true);
    eng.Step(1 / 60.f);
    engine::Input::SetKey(engine::KeyCode::Q, false);
    eng.Step(1 / 60.f);
    EXPECT_TRUE(eng.QuitRequested());
}

TEST_F(MenuScene, EveryMainMenuButtonHasItsOwnKeyAndAllButTheLinksAControllerButton) {
    Fernwick::Game::RegisterGame(eng);
    eng.LoadSceneNow("menu");
    eng.StepFrames(3, 1 / 60.f);
    auto* scope = eng.Find("MenuCanvas")->GetComponent<engine::FocusScope>();
    ASSERT_NE(scope, nullptr);
    const auto buttons = engine::FocusNavigator::Targets(*scope);
    // Seven buttons and five links make the 12. More are welcome, but each of them must then pass
    // the checks in the loop.
    ASSERT_GE(buttons.size(), 12u) << "play, looks, meadow, settings, quit, achievements, the prize and five links";
    std::set<std::string> keys, pads;
    for (engine::GameObject* b : buttons) {
        auto* key = b->GetComponent<Fernwick::Menu::ButtonKey>();
        ASSERT_NE(key, nullptr) << b->name() << " has no key";
        const std::string k = Fernwick::Game::Controls::HintFor(key->buttonName, false);
        const std::string p = Fernwick::Game::Controls::HintFor(key->buttonName, true);
        EXPECT_FALSE(k.empty()) << b->name();
        // insert reports false in second when the hint is already in the set, which is how two
        // buttons sharing a key are found.
        EXPECT_TRUE(keys.insert(k).second) << b->name() << " shares the key " << k;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "LinkA" is a link, "MyLink" is not.
        const bool link = key->buttonName.rfind("Link", 0) == 0;
        // Works both ways: a link with a controller button fails, and so does any other button
        // without one.
        EXPECT_EQ(p.empty(), link) << b->name() << ": the links go by the focus ring on a controller";
        if (!p.empty()) EXPECT_TRUE(pads.insert(p).second) << b->name() << " shares the controller button " << p;
        auto* badge = b->transform().Find("KeyHint");
        ASSERT_NE(badge, nullptr) << b->name();
        // The badge is compared with the keyboard hint, not the controller's.
        EXPECT_EQ(badge->gameObject().GetComponent<engine::Text>()->text, k) << b->name() << " shows its key";
    }
}

TEST_F(MenuScene, TheArrowsReachEveryMainMenuButtonFromPlayAndRightOfPlayIsAchievements) {
    Fernwick::Game::RegisterGame(eng);
    eng.LoadSceneNow("menu");
    eng.StepFrames(3, 1 / 60.f);
    const auto buttons = engine::FocusNavigator::Targets(*eng.Find("MenuCanvas")->GetComponent<engine::FocusScope>());
    engine::GameObject* play = eng.Find("PlayButton");
    // Reach is tested from Play through any number of moves, while the check at the end covers the
    // single move to the right.
    const auto reached = test_support::FocusReachable(buttons, *play);
    for (engine::GameObject* b : buttons) EXPECT_TRUE(reached.count(b)) << b->name() << " cannot be reached";
    engine::GameObject* right = engine::FocusNavigator::Neighbour(buttons, *play, {1, 0});
    EXPECT_EQ(right ? right->name() : "<none>", "AchievementsOpenButton");
}
