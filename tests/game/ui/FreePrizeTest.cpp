/*
 * Runs the hourly prize widget against a fake wall clock, so that an hour passes in a single call.
 * The wall clock decides whether a prize is due, while stepped frames let the countdown notice the
 * change; a test has to move both. The time of the last prize is kept in the preferences, which
 * lets a rebuilt widget carry on with the same hour. Payouts are checked through the money in the
 * data root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "game/core/Controls.h"
#include "game/data/GameData.h"
#include "tests/support/SaveWrites.h"
#include "game/data/MoneyData.h"
#include "game/ui/FreePrizeManager.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/UiKit.h"
#include "tests/game/data/SaveTestSupport.h"

using namespace Fernwick;
using Menu::FreePrize::FreePrizeManager;

namespace {

// Step length in seconds; 60 steps make one second of game time.
constexpr float kFrame = 1 / 60.f;

// The prize widget over a data root, a fake wall clock and preferences in the test's folder.
class FreePrize : public ::testing::Test {
protected:
    // The preferences are cleared and the fake clock installed before the widget is built. A time
    // left over from an earlier test would make the new player wait.
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        engine::Platform::SetClock(clock);
        root = Data::test::CreateDataRoot(eng);
        Build();
    }
    // Preferences and clock are reached through static calls and outlast the fixture, so both are
    // reset for the tests that follow.
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        engine::Platform::SetClock(nullptr);
    }
    // A new widget, as a new visit to the menu (or a restart) makes.
    void Build() {
        // Destroys the object that carries the widget, which is the old canvas itself. Afterwards
        // the member points at the new widget, so tests must go through it and not keep a copy
        // across Build.
        if (prize) eng.Destroy(&prize->gameObject());
        engine::Canvas* canvas = Menu::UiKit::Canvas(eng, "MenuCanvas");
        auto& t = canvas->transform();
        prize = canvas->gameObject().AddComponent<FreePrizeManager>();
        prize->imageBackground = Menu::UiKit::Image(t, "PrizeBack", Menu::Centered({0, 0}, {80, 80}), {1, 1, 1, 1});
        prize->freePrizeIcon = Menu::UiKit::Image(t, "PrizeIcon", Menu::Centered({0, 0}, {60, 60}), {1, 1, 1, 1});
        prize->timeRewardText = Menu::UiKit::Label(t, "PrizeTime", "", Menu::Centered({0, -60}, {120, 30}));
        prize->getRewardButton = Menu::UiKit::Button(t, "PrizeButton", "", Menu::Centered({0, 0}, {80, 80}));
        // The text and the close button are children of this panel, so hiding it hides them too.
        prize->rewardObject = Menu::UiKit::Panel(t, "PrizePanel", Menu::Centered({0, 0}, {300, 200}), {0, 0, 0, 1});
        prize->prizeText = Menu::UiKit::Label(prize->rewardObject->transform(), "PrizeText", "", Menu::Centered({0, 0}, {200, 40}));
        prize->closePrizeMenuButton = Menu::UiKit::Button(prize->rewardObject->transform(), "PrizeClose", "", Menu::Centered({0, -60}, {100, 40}));
        // The widget's references are all assigned by now, before it gets its first frame.
        eng.Step(kFrame);
    }
    int Money() const { return root->moneyData->Money(); }
    // Invokes the click directly and so ignores whether the button is interactable; the widget has
    // to refuse an early press itself.
    void Press() { prize->getRewardButton->onClick.Invoke(); }
    // The countdown ticks once a second of game time.
    void Wait(int64_t wallSeconds) {
        // The wall clock jumps first, then 61 frames, about 1.02 s, guarantee a tick that sees the
        // new time.
        clock->Advance(wallSeconds);
        eng.StepFrames(61, kFrame);
    }

    Data::test::TempDataDir dir;
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    engine::Engine eng;
    Data::GameData* root = nullptr;
    FreePrizeManager* prize = nullptr;
};

TEST_F(FreePrize, NewPlayerTakesAPrizeAtOnceWithinTheRangeAndTheHourRestarts) {
    EXPECT_TRUE(prize->Ready());
    EXPECT_TRUE(prize->getRewardButton->interactable);
    EXPECT_EQ(prize->timeRewardText->text, "");
    EXPECT_FLOAT_EQ(prize->freePrizeIcon->fillAmount(), 1.0f);
    Press();
    // The lower bound is included and the upper is not, so a prize is 20 to 59 coins.
    EXPECT_GE(prize->lastPrize(), 20);
    EXPECT_LT(prize->lastPrize(), 60);
    EXPECT_EQ(Money(), prize->lastPrize());
    EXPECT_TRUE(prize->rewardObject->activeSelf());
    EXPECT_EQ(prize->prizeText->text, "+" + std::to_string(prize->lastPrize()));
    EXPECT_FALSE(prize->Ready());
    EXPECT_FALSE(prize->getRewardButton->interactable);
    EXPECT_TRUE(test_support::SavedFileExists(dir.SaveFile())) << "the coins are saved with the restarted hour";
    prize->closePrizeMenuButton->onClick.Invoke();
    EXPECT_FALSE(prize->rewardObject->activeSelf());
}

TEST_F(FreePrize, WithinTheHourPressesPayNothingAndTheCountdownShowsWhatIsLeft) {
    Press();
    const int paid = Money();
    // That is 3570 of 3600 seconds, which leaves 0:30 on the countdown and the icon 3570 / 3600,
    // about 0.99, full.
    Wait(59 * 60 + 30);
    EXPECT_EQ(prize->timeRewardText->text, "0:30");
    EXPECT_NEAR(prize->freePrizeIcon->fillAmount(), 3570.0f / 3600.0f, 1e-4f);
    EXPECT_FALSE(prize->Ready());
    Press();  // a press that slipped through early
    EXPECT_EQ(Money(), paid);
    // Brings the total to exactly 3600 seconds: the prize is due at the full hour, not one second
    // later.
    Wait(30);
    EXPECT_TRUE(prize->Ready());
    EXPECT_EQ(prize->timeRewardText->text, "");
    EXPECT_FLOAT_EQ(prize->imageBackground->fillAmount(), 1.0f);
    Press();
    EXPECT_GT(Money(), paid);
}

TEST_F(FreePrize, TheHourHoldsAcrossARestart) {
    Press();
    const int paid = Money();
    Wait(20 * 60);
    // Only the widget is replaced, so the 40 minutes left have to come from the stored time.
    Build();  // the menu opened again later, or the game restarted
    EXPECT_FALSE(prize->Ready());
    EXPECT_EQ(prize->timeRewardText->text, "40:00");
    Press();
    EXPECT_EQ(Money(), paid);
}

TEST_F(FreePrize, AClockSetBackRestartsTheHourInsteadOfGivingAPrize) {
    Press();
    const int paid = Money();
    // Two hours back puts the last prize in the future. The frames after it let the widget notice
    // and begin a new hour there, so 30 minutes is too early and 60 is enough. Measured from the
    // old prize time, the wait would be three hours.
    clock->Advance(-2 * 3600);
    eng.StepFrames(61, kFrame);
    EXPECT_FALSE(prize->Ready());
    Wait(30 * 60);
    EXPECT_FALSE(prize->Ready()) << "the hour runs from when the set-back was noticed";
    Press();
    EXPECT_EQ(Money(), paid);
    Wait(30 * 60);
    EXPECT_TRUE(prize->Ready());
}

TEST_F(FreePrize, ADamagedStoredTimeIsReportedAndReadsAsFree) {
    // Stored before Build, since the widget created in SetUp has already read its time.
    engine::PlayerPrefs::SetString(FreePrizeManager::PreferenceKey, "yesterday-ish");
    engine::LogCapture log;
    Build();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(prize->Ready());
}

} // namespace

TEST_F(FreePrize, ThePrizePanelIsAWindowAboveTheMenuThatEscapeCloses) {
    // A menu button built after the widget, as the menu's buttons are.
    engine::Button* later = Menu::UiKit::Button(prize->transform(), "LaterButton", "", Menu::Centered({0, 0}, {80, 80}));
    // The later button shares the canvas with the prize panel and starts above it, so opening the
    // prize has to move the panel up.
    Press();
    eng.Step(kFrame);
    EXPECT_TRUE(Menu::ModalWindow::AnyOpen());
    EXPECT_GT(prize->rewardObject->transform().GetSiblingIndex(), later->transform().GetSiblingIndex())
        << "a menu button covers the prize";
    // Held for one frame and then released, so the window sees a single press.
    engine::Input::PressButton(Game::Controls::BACK);
    eng.Step(kFrame);
    engine::Input::ReleaseButton(Game::Controls::BACK);
    eng.Step(kFrame);
    EXPECT_FALSE(prize->rewardObject->activeSelf());
    EXPECT_FALSE(Menu::ModalWindow::AnyOpen());
}
