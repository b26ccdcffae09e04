/*
 * Simulates mouse, keyboard and gamepad input against the game's HUD and checks who receives it: a
 * button, an open window, the on-screen stick or the deer in the world. The fixture builds the
 * deer and the widgets in one engine, and helpers then set input state and step frames so that the
 * game reacts as it would in play. Input state is static and shared between tests, so it is
 * released after each one. Results are read from the deer's flags, the click counters, the visible
 * windows and the time scale.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Animal.h"
#include "game/core/Controls.h"
#include "game/core/WorldPointer.h"
#include "game/quests/QuestScreens.h"
#include "game/scenes/HudCanvas.h"
#include "game/scenes/PlayerDeerBuilder.h"
#include "game/skills/UpgradeController.h"
#include "game/skills/UpgradesPanel.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/ModalWindow.h"
#include "game/world/FoodController.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick;
using engine::Input;
using engine::KeyCode;
using engine::Vec2;
using QuestTest::kFrame;

namespace {

// The world's interface over a real deer: HUD buttons, food buttons, quest screens, pause
// and upgrades, and the pointer that reaches the world.
struct Controls : ::testing::Test {
    // Supplies the engine, canvas, data root, time controller and quest screens that the rest of
    // the fixture is attached to.
    QuestTest::World w;
    Game::PlayerDeerParts deer;
    Game::FoodController* food = nullptr;
    Game::WorldPointer* pointer = nullptr;
    // Clicks that reached the eat and pick-up buttons, whether they came from the pointer or from
    // a key.
    int eats = 0, takes = 0;

    void SetUp() override {
        Game::Controls::DefineBindings();
        // The widget centres and the literal points pressed below share this 1280 by 720 space;
        // {640, 400} lies near its middle.
        engine::EventSystem::Get().SetScreenSize(1280, 720);
        {
            engine::Engine::BuildScope scope(w.eng);
            deer = Game::BuildPlayerDeer(w.eng, {0, 0, 0}, 0, /*withStats=*/false);
            Game::BuildMainCanvas(w.eng);
            food = w.eng.CreateGameObject("Food")->AddComponent<Game::FoodController>();
            Game::BuildFoodButtons(w.canvas->transform(), *food);
            Menu::Upgrades::BuildUpgradesPanel(*w.canvas, w.time);
            pointer = w.eng.CreateGameObject("WorldPointer")->AddComponent<Game::WorldPointer>();
        }
        w.eng.Step(kFrame);
        // Count the food buttons' clicks without needing food in reach.
        food->eatFoodBtn->onClick.AddListener([this] { ++eats; });
        food->pickUpFoodBtn->onClick.AddListener([this] { ++takes; });
    }
    // Keys live in static state that outlasts the fixture. A test that stops at a failed assertion
    // while Mouse0 is down would otherwise pass the held button on to the next test.
    void TearDown() override { Input::ReleaseAll(); }

    // A missing object records a failure and yields the point (0, 0), so the test goes on instead
    // of dereferencing null.
    Vec2 CentreOf(const char* name) {
        auto* o = w.eng.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? engine::RectTransform::Of(*o).screenRect().center() : Vec2(0);
    }
    // A left press at a screen point, held for a few frames, then released; whether the deer bit.
    bool PressBites(Vec2 at) {
        // The pointer rests at the point for one frame before the button goes down, so the press
        // begins where the test means it to.
        Input::SetPointer(at);
        w.eng.Step(kFrame);
        Input::SetKey(KeyCode::Mouse0, true);
        bool bit = false;
        // The flag is sampled after each frame and remembered, since it may be up for only part of
        // the hold.
        for (int i = 0; i < 4; ++i) {
            w.eng.Step(kFrame);
            bit = bit || deer.animal->Attack1;
        }
        Input::SetKey(KeyCode::Mouse0, false);
        w.eng.Step(kFrame);
        return bit;
    }
    // One frame down and one frame up. The second frame matters: without it, two taps of the same
    // key in a row, such as Escape twice, could look like one long press.
    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        w.eng.Step(kFrame);
        Input::SetKey(key, false);
        w.eng.Step(kFrame);
    }
};

} // namespace

TEST_F(Controls, APressOnFreeScreenBitesAndAPressOnAWidgetDoesNot) {
    food->eatFoodBtn->gameObject().SetActive(true);
    w.eng.Step(kFrame);
    EXPECT_TRUE(PressBites({640, 400})) << "free screen";
    for (const char* widget : {"EatButton", "PauseButton", "MobileSingleStickControl", "UpgradesOpenButton"}) {
        SCOPED_TRACE(widget);
        // Undoes what the previous pass opened. Pressing PauseButton shows a window and stops
        // time, and a window left open would swallow the next press, so the check would pass
        // without testing the widget.
        w.time->Resume();
        for (auto* window : {"PauseScreen", "UpgradesPanel"})
            if (auto* o = w.eng.Find(window)) o->SetActive(false);
        EXPECT_FALSE(PressBites(CentreOf(widget)));
    }
    // The loop presses four widgets but only one is the eat button, hence exactly one click.
    EXPECT_EQ(eats, 1) << "the click went to the button";
}

TEST_F(Controls, TheBiteButtonOnScreenStillBites) {
    // Its own press, not the mouse's, drives the bite.
    EXPECT_TRUE(PressBites(CentreOf("AttackButton")));
}

// Goes through the keys in turn: E and Q act as the food buttons, Escape toggles the pause screen,
// U opens the upgrades. Escape is tried again with the upgrades open, where it must close them
// without also pausing.
TEST_F(Controls, KeysReachEveryOnScreenButton) {
    food->eatFoodBtn->gameObject().SetActive(true);
    food->pickUpFoodBtn->gameObject().SetActive(true);
    w.eng.Step(kFrame);
    Tap(KeyCode::E);
    EXPECT_EQ(eats, 1);
    Tap(KeyCode::Q);
    EXPECT_EQ(takes, 1);

    Tap(KeyCode::Escape);
    ASSERT_TRUE(w.Shown("PauseScreen")) << "Escape pauses";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Tap(KeyCode::Escape);
    EXPECT_FALSE(w.Shown("PauseScreen")) << "and goes back";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    Tap(KeyCode::U);
    ASSERT_TRUE(w.Shown("UpgradesPanel"));
    Tap(KeyCode::Escape);
    EXPECT_FALSE(w.Shown("UpgradesPanel"));
    EXPECT_FALSE(w.Shown("PauseScreen")) << "one press closes one window, nothing more";

    // Keys the deer reads itself, through its input rows.
    struct Held {
        KeyCode key;
        // A pointer to member, so one loop can check a different flag of the same animal for each
        // key.
        bool Game::Animal::*flag;
    };
    for (Held h : {Held{KeyCode::J, &Game::Animal::Attack1}, Held{KeyCode::Space, &Game::Animal::Jump}}) {
        Input::SetKey(h.key, true);
        // Two frames pass with the key still down, which leaves room for the flag to follow the
        // key by a frame.
        w.eng.Step(kFrame);
        w.eng.Step(kFrame);
        EXPECT_TRUE(deer.animal->*h.flag);
        Input::SetKey(h.key, false);
        w.eng.Step(kFrame);
    }
}

// A digit picks the row one below it in zero-based order, so Alpha2 buys element 1 and Alpha1
// element 0. The panel already exists when the entries are appended, so opening it has to produce
// rows for them.
TEST_F(Controls, DigitsBuyTheUpgradeRowsOnlyWhenTheCoinsSuffice) {
    auto& upgrades = *w.root->upgradeData;
    for (const char* name : {"lifeUpgradeName", "powerUpgrName"}) {
        Menu::Upgrades::UpgradeData::UpgradeInfo info;
        info.name = name;
        info.maxUpgradeLevel = 3;
        info.startPrice = 50;
        upgrades.elements.push_back(info);
    }
    // Exactly the price of element 1: that purchase succeeds and leaves 0 coins for the attempt on
    // element 0.
    w.root->moneyData->SetMoney(upgrades[1].Price());
    Tap(KeyCode::U);
    ASSERT_TRUE(w.Shown("UpgradesPanel"));
    Tap(KeyCode::Alpha2);
    EXPECT_EQ(upgrades[1].CurrentUpgradeLevel(), 1);
    EXPECT_EQ(w.root->moneyData->Money(), 0);
    Tap(KeyCode::Alpha1);
    EXPECT_EQ(upgrades[0].CurrentUpgradeLevel(), 0) << "no coins left";
    // This is the whole row; the message is in its Status child. With 0 coins held, the missing
    // amount equals the full price.
    auto* status = w.eng.Find(("UpgradeRow_" + upgrades[0].Name()).c_str());
    ASSERT_NE(status, nullptr);
    auto* text = status->transform().Find("Status")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "Not enough coins: " + std::to_string(upgrades[0].Price()) + " more needed");
}

TEST_F(Controls, AnOpenWindowSwallowsPointerAndKeysMeantForWhatIsUnderIt) {
    // The eat button is switched on so that zero clicks at the end shows the window blocking the
    // key, not a hidden button.
    food->eatFoodBtn->gameObject().SetActive(true);
    w.Click("PauseButton");
    w.eng.Step(kFrame);
    ASSERT_TRUE(Menu::ModalWindow::AnyOpen());
    // The upgrades button was built after the pause screen, yet the open screen covers it.
    EXPECT_FALSE(PressBites(CentreOf("UpgradesOpenButton")));
    EXPECT_FALSE(w.Shown("UpgradesPanel"));
    Tap(KeyCode::E);
    Tap(KeyCode::U);
    EXPECT_EQ(eats, 0);
    EXPECT_FALSE(w.Shown("UpgradesPanel"));
    EXPECT_FALSE(PressBites({640, 650})) << "free screen under the window is not the world";
    // None of the blocked presses and keys may close the window either.
    EXPECT_TRUE(w.Shown("PauseScreen"));
}

TEST_F(Controls, ButtonsNameTheirKeyForTheDeviceInUse) {
    // A missing button or KeyHint child gives a placeholder, so the comparison fails with readable
    // text instead of a null dereference.
    auto badge = [&](const char* button) {
        auto* o = w.eng.Find(button);
        auto* hint = o ? o->transform().Find("KeyHint") : nullptr;
        return hint ? hint->gameObject().GetComponent<engine::Text>()->text : std::string("<none>");
    };
    food->eatFoodBtn->gameObject().SetActive(true);
    w.eng.Step(kFrame);
    EXPECT_EQ(badge("EatButton"), "E");
    EXPECT_EQ(badge("PauseButton"), "Esc");
    EXPECT_EQ(badge("AttackButton"), "J");
    // A single gamepad press is enough to change the hints, from E to Y for eating. The button
    // stays down until TearDown releases it.
    Input::PressButton(Game::Controls::GAMEPAD);
    w.eng.Step(kFrame);
    EXPECT_EQ(badge("EatButton"), "Y");
    EXPECT_EQ(badge("PauseButton"), "B");
    EXPECT_EQ(badge("AttackButton"), "X");
}

TEST_F(Controls, TheOnScreenStickShowsTheKeysDeflectionAndLetsAFingerTakeOver) {
    auto* stick = w.eng.Find("MobileSingleStickControl")->GetComponent<engine::Joystick>();
    ASSERT_NE(stick, nullptr);
    // Reads the position anew on each call, because the knob moves between the checks.
    auto knob = [&] { return stick->knob()->anchoredPosition(); };
    Input::SetKey(KeyCode::D, true);
    w.eng.StepFrames(30, kFrame);
    EXPECT_NEAR(knob().x, stick->movementRange, 1.0f) << "right key: the knob at the right rim";
    EXPECT_NEAR(knob().y, 0, 1e-3f);
    Input::SetKey(KeyCode::W, true);
    w.eng.StepFrames(30, kFrame);
    // With D and W both held, full deflection on each axis would put the knob at about 1.41 times
    // the range, so the length has to be limited, not each axis.
    EXPECT_NEAR(glm::length(knob()), stick->movementRange, 1.0f) << "a diagonal stays on the rim";
    EXPECT_GT(knob().y, 0);
    Input::SetKey(KeyCode::D, false);
    Input::SetKey(KeyCode::W, false);
    w.eng.StepFrames(30, kFrame);
    EXPECT_LT(glm::length(knob()), 1.0f) << "let go: back in the centre";

    // A finger on the stick places the knob; the keys' echo leaves it alone.
    const Vec2 centre = CentreOf("MobileSingleStickControl");
    // No key is held now, so an echo of the keys would pull the knob back to the centre. The
    // finger is 40 to the left, and the check asks only for more than 20.
    Input::SetPointer(centre + Vec2(-40, 0));
    Input::SetKey(KeyCode::Mouse0, true);
    w.eng.StepFrames(3, kFrame);
    ASSERT_TRUE(stick->isHeld());
    EXPECT_LT(knob().x, -20.0f);
    Input::SetKey(KeyCode::Mouse0, false);
    w.eng.StepFrames(3, kFrame);
}
