/*
 * Checks upgrade pricing, name lookup and JSON parsing on plain data, then drives the shop panel
 * through its buttons in a running engine. The panel tests share a fixture whose data root holds a
 * single upgrade: a test sets coins, opens the panel and invokes a click. Results are read back
 * from the money, the upgrade's level, the count of Upgraded events, the save file and the
 * widgets. A purchase replaces the rows, so widgets are looked up again after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameTimeController.h"
#include "tests/support/SaveWrites.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/skills/UpgradeController.h"
#include "game/skills/UpgradeData.h"
#include "game/skills/UpgradeElement.h"
#include "game/skills/UpgradesPanel.h"
#include "game/ui/UiKit.h"
#include "tests/game/data/SaveTestSupport.h"

using namespace Fernwick;
using Menu::Upgrades::UpgradeController;
using Menu::Upgrades::UpgradeData;
using Menu::Upgrades::UpgradeElement;

namespace {

// Length of one step in seconds; the 40 steps of the scale-in test make about 0.67 s.
constexpr float kFrame = 1 / 60.f;

// The rows fit start * (1 + level + 0.6 * level^2). Start 80 at level 3 gives 80 * 9.4 = 752
// exactly, while start 100 at level 1 gives 260 and is expected as 261, because the float term
// lands just above a whole number and is rounded up. Changing the precision or the rounding can
// therefore move prices by a coin. The last row would come to about 6.1 billion, so the price has
// to stop at the int32 maximum.
TEST(UpgradePrice, RisesWithTheLevelAndRoundsTheSinglePrecisionTermUp) {
    struct Case {
        int32_t startPrice, level, price;
    };
    for (Case c : {Case{100, 0, 100}, Case{100, 1, 261}, Case{100, 2, 541}, Case{100, 3, 941}, Case{100, 4, 1461},
                   Case{50, 2, 271}, Case{80, 3, 752}, Case{150, 2, 810}, Case{1'000'000, 100, 2'147'483'647}}) {
        UpgradeData::UpgradeInfo info;
        info.startPrice = c.startPrice;
        info.SetCurrentUpgradeLevel(c.level);
        EXPECT_EQ(info.Price(), c.price) << "start " << c.startPrice << ", level " << c.level;
    }
}

// The appended copy has the same name but level 7, so a search that returned the last match would
// fail both the address check and the level check.
TEST(UpgradeData, FindsTheFirstUpgradeOfExactlyThatName) {
    UpgradeData d = UpgradeData::Default();
    d.elements.push_back(d.elements[0]);
    d.elements.back().SetCurrentUpgradeLevel(7);
    ASSERT_NE(d.GetUpgradeByName("lifeUpgradeName"), nullptr);
    EXPECT_EQ(d.GetUpgradeByName("lifeUpgradeName"), &d.elements[0]);
    // The start of a stored name is no match; the whole name has to be equal.
    EXPECT_EQ(d.GetUpgradeByName("lifeUpgrade"), nullptr);
    EXPECT_EQ(d.LevelOf("lifeUpgradeName"), 0);
    // An unknown name reads as level 0, just like an upgrade not bought yet, so LevelOf alone
    // cannot tell the two apart.
    EXPECT_EQ(d.LevelOf("noSuchUpgrade"), 0);
}

TEST(UpgradeContent, ShippedListHasTheFiveNamedUpgradesWithoutComplaint) {
    // The capture has to exist before parsing starts, or the parser's messages would be missed.
    engine::LogCapture log;
    const std::string text = *engine::Resources::LoadText(UpgradeData::CONTENT_PATH);
    UpgradeData d = UpgradeData::Parse(text, UpgradeData::CONTENT_PATH);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
    for (const char* name : {"lifeUpgradeName", "hunterUpgrName", "powerUpgrName", "runnerUpgrName", "economyUpgrName"}) {
        const auto* u = d.GetUpgradeByName(name);
        ASSERT_NE(u, nullptr) << name;
        // A description is the name with Desc appended, as in lifeUpgradeNameDesc.
        EXPECT_EQ(u->Description(), std::string(name) + "Desc");
        EXPECT_GE(u->MaxUpgradeLevel(), 1);
        EXPECT_EQ(u->CurrentUpgradeLevel(), 0);
    }
}

TEST(UpgradeContent, BadEntriesAreReportedAndKeptInPlaceWithSafeValues) {
    engine::LogCapture log;
    // Entry 1 has no name, entry 2 has a level limit below 1 and a price that is text, and entry 3
    // is not an object. Each keeps its slot, so the good entry after them is still found at index
    // 4 instead of sliding down to 1.
    UpgradeData d = UpgradeData::Parse(R"({"upgrades": [
        {"name": "lifeUpgradeName", "maxUpgradeLevel": 4, "startPrice": 10},
        {"maxUpgradeLevel": 3, "startPrice": 10},
        {"name": "powerUpgrName", "maxUpgradeLevel": 0, "startPrice": "cheap"},
        7,
        {"name": "runnerUpgrName", "maxUpgradeLevel": 2, "startPrice": 30}
    ]})",
                                       "upgrades/test.json");
    ASSERT_EQ(d.Count(), 5) << "positions are save identities";
    // The substitute name is built from the index, which keeps it tied to the entry's position.
    EXPECT_EQ(d[1].Name(), "upgrade1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "upgrades/test.json: upgrades[1]: \"name\""));
    EXPECT_EQ(d[2].MaxUpgradeLevel(), 1);
    EXPECT_EQ(d[2].startPrice, UpgradeData::MAX_START_PRICE) << "a broken price must not make it free";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "upgrades[2]: \"maxUpgradeLevel\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "upgrades[2]: \"startPrice\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "upgrades[3]: not an object"));
    EXPECT_EQ(d[4].Name(), "runnerUpgrName");
    EXPECT_EQ(d[4].Price(), 30);
    // Absent names are reported as warnings, while malformed fields above are errors.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no upgrade named \"economyUpgrName\""));
}

TEST(UpgradeContent, UnreadableFileFallsBackToTheBuiltInList) {
    // Four ways to yield no list: a syntax error, a root that is an array, an upgrades field that
    // is an object, and an empty array. Even the last, which is valid JSON, is logged as an error
    // and replaced.
    for (const char* text : {"{not json", "[]", R"({"upgrades": {}})", R"({"upgrades": []})"}) {
        engine::LogCapture log;
        UpgradeData d = UpgradeData::Parse(text, "upgrades/broken.json");
        EXPECT_EQ(d.Count(), UpgradeData::Default().Count()) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "upgrades/broken.json")) << text;
    }
}

// The panel of the world scene over a data root with one upgrade: "powerUpgrName", start
// price 50, level 2 of 5 (next level costs 271).
class UpgradesPanel : public ::testing::Test {
protected:
    // The upgrade list is replaced before the panel is built, and one frame runs before the test
    // body starts.
    void SetUp() override {
        root = Data::test::CreateDataRoot(eng);
        UpgradeData::UpgradeInfo power;
        power.name = "powerUpgrName";
        power.description = "powerUpgrNameDesc";
        power.startPrice = 50;
        power.maxUpgradeLevel = 5;
        power.SetCurrentUpgradeLevel(2);
        root->upgradeData->elements = {power};
        time = eng.CreateGameObject("Time")->AddComponent<Game::GameTimeController>();
        engine::Canvas* canvas = Menu::UiKit::Canvas(eng, "MainCanvas");
        panel = Menu::Upgrades::BuildUpgradesPanel(canvas->gameObject(), time);
        // Upgraded belongs to the class, not to this panel object, so the handle is kept in the
        // fixture.
        upgradedSub = UpgradeController::Upgraded.Subscribe([this] { ++upgraded; });
        eng.Step(kFrame);
    }
    void SetMoney(int32_t coins) { root->moneyData->SetMoney(coins); }
    // Fetches element 0 on each call, so it stays correct after a test appends to the list.
    UpgradeData::UpgradeInfo& Power() { return root->upgradeData->elements[0]; }
    // Searches by name each time because a purchase builds new rows; a pointer kept from before it
    // no longer refers to the current button. Returns null when there is no such row.
    engine::Button* BuyButton() {
        engine::GameObject* go = eng.Find("UpgradeBuyButton_powerUpgrName");
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    void Open() { panel->openButton->onClick.Invoke(); }

    // Declaration order matters: members are destroyed in reverse, so the subscription goes first,
    // then the engine, and the folder outlives both.
    Data::test::TempDataDir dir;
    engine::Engine eng;
    Data::GameData* root = nullptr;
    Game::GameTimeController* time = nullptr;
    UpgradeController* panel = nullptr;
    engine::Subscription upgradedSub;
    int upgraded = 0;
};

// With 270 coins the player is one short of the 271 that level 2 costs.
TEST_F(UpgradesPanel, BuyButtonIsClickableOnlyWhenTheCoinsCoverThePrice) {
    SetMoney(270);
    Open();
    ASSERT_NE(BuyButton(), nullptr);
    EXPECT_FALSE(BuyButton()->interactable);
    BuyButton()->onClick.Invoke();  // pressed from code anyway: the purchase still checks
    EXPECT_EQ(root->moneyData->Money(), 270);
    EXPECT_EQ(Power().CurrentUpgradeLevel(), 2);
    EXPECT_EQ(upgraded, 0);
    EXPECT_FALSE(test_support::SavedFileExists(dir.SaveFile()));
}

TEST_F(UpgradesPanel, PurchaseTakesThePriceRaisesTheLevelSavesAndRebuildsTheRows) {
    SetMoney(271);
    Open();
    // Kept only to compare addresses after the purchase; it must not be dereferenced once the rows
    // are rebuilt.
    engine::Button* before = BuyButton();
    ASSERT_TRUE(before && before->interactable);
    before->onClick.Invoke();
    EXPECT_EQ(root->moneyData->Money(), 0);
    EXPECT_EQ(Power().CurrentUpgradeLevel(), 3);
    EXPECT_EQ(upgraded, 1);
    EXPECT_TRUE(test_support::SavedFileExists(dir.SaveFile()));
    eng.Step(kFrame);
    ASSERT_EQ(panel->upgradesElementList.size(), 1u);
    UpgradeElement* row = panel->upgradesElementList[0].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->buyButton, before) << "rows are built anew";
    EXPECT_EQ(row->priceText->text, std::to_string(Power().Price()));
    // The purchase spent all 271 coins, so the next level is out of reach.
    EXPECT_FALSE(row->buyButton->interactable);
    ASSERT_EQ(row->indicatorElements.size(), 5u);
    // One mark per possible level: at level 3 of 5, marks 0 to 2 are lit and 3 and 4 are dark.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(row->indicatorElements[size_t(i)]->transform().Find("Enabled")->gameObject().activeSelf(), i < 3)
            << "mark " << i;
}

// The button's state follows the coins alone, so the level limit has to be enforced when the click
// is handled, before money is taken.
TEST_F(UpgradesPanel, AtTheMaximumLevelAClickChangesNothing) {
    Power().SetCurrentUpgradeLevel(5);
    SetMoney(100000);
    Open();
    ASSERT_TRUE(BuyButton()->interactable) << "clickable with enough coins, even at the maximum";
    BuyButton()->onClick.Invoke();
    EXPECT_EQ(Power().CurrentUpgradeLevel(), 5);
    EXPECT_EQ(root->moneyData->Money(), 100000);
    EXPECT_EQ(upgraded, 0);
}

TEST_F(UpgradesPanel, OpeningPausesAndScalesThePanelInOnRealTimeAndClosingResumes) {
    Open();
    EXPECT_TRUE(panel->upgradeGameobject->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The time scale is 0 during these frames, so an animation on scaled time would never reach
    // its final 0.9.
    eng.StepFrames(40, kFrame);
    EXPECT_NEAR(panel->upgradeRect->localScale().x, 0.9f, 1e-3f);
    panel->closeButton->onClick.Invoke();
    EXPECT_FALSE(panel->upgradeGameobject->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(UpgradesPanel, CoinDisplayFollowsTheMoney) {
    Open();
    SetMoney(42);
    EXPECT_EQ(panel->moneyText->text, "42");
}

// The payout is 40 * max(level, 1): level 0 and level 1 both pay 40, level 5 pays 200. The money
// is reset on each pass so that the balance equals that one payout.
TEST_F(UpgradesPanel, RewardedVideoPaysFortyCoinsPerEconomyLevelCountingZeroAsOne) {
    UpgradeData::UpgradeInfo economy;
    economy.name = UpgradeData::ECONOMY_UPGRADE_NAME;
    economy.maxUpgradeLevel = 10;
    root->upgradeData->elements.push_back(economy);
    for (auto [level, coins] : {std::pair{0, 40}, std::pair{1, 40}, std::pair{2, 80}, std::pair{5, 200}}) {
        root->upgradeData->elements[1].SetCurrentUpgradeLevel(level);
        SetMoney(0);
        ASSERT_TRUE(panel->reward);
        panel->reward();
        EXPECT_EQ(root->moneyData->Money(), coins) << "economy level " << level;
    }
}

} // namespace
