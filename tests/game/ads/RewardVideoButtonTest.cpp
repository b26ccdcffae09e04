// Reward buttons over the offline network: only the button that started a video pays, once,
// and only for a video watched to the end.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/ads/RewardVideoButton.h"
#include "tests/game/ads/AdTestSupport.h"

using namespace Fernwick;
using AdTest::Launch;
using AdTest::Prefs;

namespace {

struct TwoButtons {
    test_support::TempDataDir dir;
    Prefs prefs{"nonPersonalized"};
    Launch launch;
    int paidA = 0, paidB = 0;
    Ad::RewardVideoButton* a = nullptr;
    Ad::RewardVideoButton* b = nullptr;

    TwoButtons() {
        auto& t = launch.canvas->transform();
        a = Ad::RewardVideoButton::Attach(Menu::UiKit::Button(t, "VideoA", "A", Menu::Centered({-200, 0}, {150, 60}))
                                              ->gameObject(),
                                          [this] { ++paidA; });
        b = Ad::RewardVideoButton::Attach(Menu::UiKit::Button(t, "VideoB", "B", Menu::Centered({200, 0}, {150, 60}))
                                              ->gameObject(),
                                          [this] { ++paidB; });
        launch.eng.Step(AdTest::kFrame);
    }
    // Watches the video on screen for `seconds` of real time, then closes it.
    void Watch(float seconds) {
        launch.Seconds(seconds);
        ASSERT_TRUE(launch.Press("HouseVideoClose"));
    }
    // Starts a video with a button, watches it to the end and tells who was paid so far.
    std::pair<int, int> WatchWholeVideoFrom(const char* button) {
        EXPECT_TRUE(launch.Press(button)) << button;
        Watch(launch.Net().rewardedSeconds + 0.5f);
        return {paidA, paidB};
    }
};

} // namespace

TEST(RewardVideoButton, OnlyTheButtonThatStartedTheVideoPaysAndOnlyOnce) {
    TwoButtons w;
    const float length = w.launch.Net().rewardedSeconds;
    ASSERT_TRUE(w.launch.Press("VideoA"));
    ASSERT_TRUE(w.launch.Shown("HouseVideo"));
    EXPECT_FALSE(w.b->button->interactable) << "no second video while one plays";
    w.Watch(length + 0.5f);
    EXPECT_EQ(w.paidA, 1);
    EXPECT_EQ(w.paidB, 0);
    w.launch.Seconds(2);
    EXPECT_EQ(w.paidA, 1) << "paid once";

    EXPECT_EQ(w.WatchWholeVideoFrom("VideoB"), std::pair(1, 1));
}

TEST(RewardVideoButton, AVideoClosedBeforeTheCountdownRanOutPaysNothing) {
    TwoButtons w;
    const float length = w.launch.Net().rewardedSeconds;
    for (float watched : {0.0f, 1.0f, length - 0.5f}) {
        SCOPED_TRACE(watched);
        engine::Time::SetTimeScale(1);
        ASSERT_TRUE(w.launch.Press("VideoA"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the video holds the game";
        w.Watch(watched);
        EXPECT_FALSE(w.launch.Shown("HouseVideo"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(w.paidA, 0);
        EXPECT_EQ(w.paidB, 0);
    }
    // The early close left no button marked: the next watched video pays its own button only.
    EXPECT_EQ(w.WatchWholeVideoFrom("VideoB"), std::pair(0, 1));
}

TEST(RewardVideoButton, AButtonHiddenWhileItsVideoPlaysIsNotPaid) {
    TwoButtons w;
    ASSERT_TRUE(w.launch.Press("VideoA"));
    w.a->gameObject().SetActive(false);
    w.Watch(w.launch.Net().rewardedSeconds + 0.5f);
    EXPECT_EQ(w.paidA, 0);
    EXPECT_EQ(w.paidB, 0);
}
