// The level end's double reward and the upgrades panel's coin video, paid through the
// offline network's rewarded video.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ads/AdScreens.h"
#include "tests/support/SaveWrites.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/core/GameStateFinish.h"
#include "game/quests/LevelCollectCoins.h"
#include "game/quests/QuestController.h"
#include "game/skills/UpgradeController.h"
#include "game/skills/UpgradesPanel.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick;
using QuestTest::OneCoinQuest;
using QuestTest::World;

namespace {

// A world whose player answered the consent form on an earlier launch.
struct AdWorld : World {
    // The answer is stored before the ad singletons are made, so the network finds it at its start
    // and no consent form covers the buttons that the tests click.
    explicit AdWorld(std::unique_ptr<Data::Levels::LevelData> quests = nullptr) : World(std::move(quests)) {
        engine::PlayerPrefs::SetString(Ad::HouseAdNetwork::ConsentPreferenceKey, "nonPersonalized");
        Ad::CreateAdSingletons(eng);
        eng.StepFrames(2, QuestTest::kFrame);
    }
    // Read from the network at run time, so the waits follow whatever length its content file
    // sets.
    float VideoLength() const { return Ad::HouseAdNetwork::Instance()->rewardedSeconds; }
};

} // namespace

// One coin completes the quest, which pays 100 coins and 40 XP. Watching to the end pays the same
// again, for 200 and 80; closing halfway leaves 100 and 40 with the button still on offer.
TEST(DoubleReward, AWatchedVideoPaysTheQuestRewardOnceMoreAndSavesIt) {
    for (bool watchedToTheEnd : {true, false}) {
        SCOPED_TRACE(watchedToTheEnd ? "watched" : "closed early");
        AdWorld w(OneCoinQuest(100, 40));
        auto player = w.root->skillData->GetPlayerStats();
        ASSERT_NE(player, nullptr);
        const int xpBefore = player->CurrentXp();
        w.root->moneyData->SetMoney(0);
        w.screens.questController->StartQuest(w.root->levelData->levels[0].get());
        w.hub->GotCoin();
        ASSERT_TRUE(w.Shown("DoubleRewardButton"));
        ASSERT_EQ(w.root->moneyData->Money(), 100);
        // Removes whatever save the quest's end may have left, so a file found later can come only
        // from the video's payment.
        test_support::RemoveSavedFile(w.dir.SaveFile());

        w.Click("DoubleRewardButton");
        ASSERT_TRUE(w.Shown("HouseVideo"));
        // Half a second past the end counts as watched, and half the length as closed early. The
        // same close button ends both.
        w.Seconds(watchedToTheEnd ? w.VideoLength() + 0.5f : w.VideoLength() / 2);
        w.Click("HouseVideoClose");

        EXPECT_EQ(w.root->moneyData->Money(), watchedToTheEnd ? 200 : 100);
        EXPECT_EQ(player->CurrentXp(), xpBefore + (watchedToTheEnd ? 80 : 40));
        EXPECT_EQ(w.Shown("DoubleRewardButton"), !watchedToTheEnd) << "offered until it paid";
        EXPECT_EQ(test_support::SavedFileExists(w.dir.SaveFile()), watchedToTheEnd) << "the doubled coins are kept at once";
        EXPECT_TRUE(w.Shown("WinMenu")) << "the level end stays for the player to continue";
    }
}

TEST(DoubleReward, TheUpgradesPanelsVideoButtonPaysItsCoinReward) {
    AdWorld w;
    auto* panel = Menu::Upgrades::BuildUpgradesPanel(*w.canvas, w.time);
    w.eng.StepFrames(2, QuestTest::kFrame);
    // A balance other than zero shows that the reward is added to the coins and doesn't replace
    // them.
    w.root->moneyData->SetMoney(5);
    w.Click("UpgradesOpenButton");
    w.eng.StepFrames(2, QuestTest::kFrame);
    ASSERT_NE(panel->rewardButton, nullptr);
    w.Click("UpgradesVideoButton");
    w.Seconds(w.VideoLength() + 0.5f);
    w.Click("HouseVideoClose");
    // The coin reward depends on the level of the economy upgrade, so the expected sum is worked
    // out from that level instead of a fixed number.
    const int level = w.root->upgradeData->LevelOf(Menu::Upgrades::UpgradeData::ECONOMY_UPGRADE_NAME);
    EXPECT_EQ(w.root->moneyData->Money(), 5 + Menu::Upgrades::UpgradeController::VideoRewardCoins(level));
}
