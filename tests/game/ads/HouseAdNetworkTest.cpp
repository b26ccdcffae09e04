// The offline network: the consent form of the first launch, the stored answer, the
// settings entry that asks again, and interstitials.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/game/ads/AdTestSupport.h"

using namespace Fernwick;
using AdTest::Launch;
using AdTest::Prefs;
using Ad::ConsentStatus;

// Each answer gets a data folder and two launches of its own: the first gives the answer, the
// second must start with it and not ask.
TEST(HouseAdNetwork, TheFirstLaunchAsksForConsentAndTheAnswerIsStoredForTheNextLaunch) {
    struct Case {
        const char* button;
        ConsentStatus status;
        bool personalized;
        const char* stored;
    };
    for (Case c : {Case{"ConsentDeclineButton", ConsentStatus::NonPersonalized, false, "nonPersonalized"},
                   Case{"ConsentAcceptButton", ConsentStatus::Personalized, true, "personalized"}}) {
        SCOPED_TRACE(c.button);
        test_support::TempDataDir dir;
        Prefs prefs;
        {
            // Lives in an inner block so that its engine and ad singletons are gone before the
            // second launch makes its own.
            Launch first;
            EXPECT_TRUE(first.Shown("ConsentForm"));
            EXPECT_FALSE(first.Net().InterstitialLoaded()) << "no ad before the answer";
            EXPECT_FALSE(first.Net().IncentivizedLoaded());
            // Created after the launch, so it holds only what the answer itself logs.
            engine::LogCapture log;
            ASSERT_TRUE(first.Press(c.button));
            EXPECT_FALSE(first.Shown("ConsentForm"));
            EXPECT_EQ(first.Net().Consent(), c.status);
            EXPECT_EQ(first.Net().Personalized(), c.personalized);
            EXPECT_TRUE(first.Net().InterstitialLoaded());
            EXPECT_TRUE(log.Contains(std::string("onConsentFormClosed, consentStatus - ") + c.stored));
        }
        // Read back from the file, not from memory: the answer was written when given.
        engine::Preferences onDisk(dir.path() / engine::PlayerPrefs::kFileName);
        EXPECT_EQ(onDisk.GetString(Ad::HouseAdNetwork::ConsentPreferenceKey), c.stored);
        Launch second;
        EXPECT_FALSE(second.Shown("ConsentForm")) << "asked once per installation";
        EXPECT_EQ(second.Net().Personalized(), c.personalized);
        EXPECT_TRUE(second.Net().InterstitialLoaded());
    }
}

// A stored text that is no known answer counts as none: the form opens again, and until it is
// answered ads are not personalized.
TEST(HouseAdNetwork, AStoredConsentItDoesNotUnderstandIsLoggedAndAskedAgain) {
    test_support::TempDataDir dir;
    Prefs prefs("maybe");
    // Must exist before the launch, since the stored answer is read while the network starts.
    engine::LogCapture log;
    Launch launch;
    EXPECT_TRUE(log.Contains("not understood"));
    EXPECT_TRUE(launch.Shown("ConsentForm"));
    EXPECT_FALSE(launch.Net().Personalized());
}

TEST(HouseAdNetwork, TheSettingsEntryShowsTheFormAgainAndAChangedAnswerIsStored) {
    test_support::TempDataDir dir;
    // Starts from the opposite answer, so that declining is a real change to store.
    Prefs prefs("personalized");
    Launch launch;
    Ad::AddAdSettingsEntry(launch.canvas->transform(), 0, 0);
    // Press clicks the centre of the widget's rectangle, so the new button gets a frame before it
    // is used.
    launch.eng.Step(AdTest::kFrame);
    // Shows that the stored answer kept the form closed, so its appearance below comes from the
    // settings button.
    ASSERT_FALSE(launch.Shown("ConsentForm"));
    ASSERT_TRUE(launch.Press("AdPrivacyButton"));
    ASSERT_TRUE(launch.Shown("ConsentForm"));
    ASSERT_TRUE(launch.Press("ConsentDeclineButton"));
    EXPECT_FALSE(launch.Net().Personalized());
    EXPECT_EQ(engine::PlayerPrefs::GetString(Ad::HouseAdNetwork::ConsentPreferenceKey), "nonPersonalized");
}

TEST(HouseAdNetwork, AnInterstitialHoldsTheGameUntilClosedAndPaysNothing) {
    test_support::TempDataDir dir;
    Prefs prefs("nonPersonalized");
    Launch launch;
    int paid = 0;
    auto sub = launch.Net().SubscribeUserWatchedRewardedVideo([&] { ++paid; });
    // A scale that is neither 0 nor 1, so that restoring a fixed 1 instead of the value found
    // would fail below.
    engine::Time::SetTimeScale(0.5f);
    Ad::AdController::ShowInterstitial();
    EXPECT_TRUE(launch.Shown("HouseInterstitial"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(launch.Net().InterstitialLoaded()) << "one ad at a time";
    // The ad doesn't close by itself: after ten seconds its button must still be there to press.
    launch.Seconds(10);
    ASSERT_TRUE(launch.Press("HouseInterstitialClose"));
    EXPECT_FALSE(launch.Shown("HouseInterstitial"));
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the scale found is restored";
    EXPECT_EQ(paid, 0);
}

TEST(HouseAdNetwork, ADamagedPromoFileIsLoggedAndFallsBackToOneBuiltInPromoAndTheDefaultLength) {
    struct Case {
        const char* json;
        size_t promos;
        float seconds;
        const char* logged;
    };
    // A length and a promo list are judged separately: with the promos missing, the valid length
    // of 3 is kept. A length of 0.2 is out of range and the text "7" is not converted to a number,
    // so both give 5. In the sixth case the first promo lacks its text and the 4 is no object,
    // which leaves "c" as the one promo. In the last the only promo has an empty title, so the
    // built-in one takes its place.
    const Case cases[] = {
        {"", 1, 5, "cannot be read"},
        {"[1, 2]", 1, 5, "not a JSON object"},
        {R"({"rewardedSeconds": 3})", 1, 3, "\"promos\" missing"},
        {R"({"rewardedSeconds": 0.2, "promos": [{"title": "a", "text": "b"}]})", 1, 5, "from 1 to 60"},
        {R"({"rewardedSeconds": "7", "promos": [{"title": "a", "text": "b"}]})", 1, 5, "from 1 to 60"},
        {R"({"promos": [{"title": "a"}, 4, {"title": "c", "text": "d"}]})", 1, 5, "promos[0]"},
        {R"({"promos": [{"title": "", "text": "b"}]})", 1, 5, "no usable promo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        auto content = Ad::HouseAdNetwork::ReadContent(c.json, "house_ads.json");
        EXPECT_EQ(content.promos.size(), c.promos);
        EXPECT_EQ(content.rewardedSeconds, c.seconds);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        // Holds for the built-in promo too, so an ad has both a title and a text to show whatever
        // the file held.
        for (auto& p : content.promos) EXPECT_FALSE(p.title.empty() || p.text.empty());
    }
}

TEST(HouseAdNetwork, TheShippedPromoFileReadsCleanly) {
    test_support::TempDataDir dir;
    Prefs prefs("nonPersonalized");
    // Begins before the launch so that errors logged while the network starts and reads its file
    // are counted.
    engine::LogCapture log;
    Launch launch;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The fallback is a single built-in promo, so two or more can come only from the shipped file.
    EXPECT_GE(launch.Net().promos.size(), 2u);
}
