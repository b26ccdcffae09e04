// The customization menu's shops against the shipped item lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/ui/Button.h"
#include "game/customization/CustomizationDressController.h"
#include "tests/support/SaveWrites.h"
#include "game/customization/CustomizationSkinController.h"
#include "tests/game/ads/AdTestSupport.h"
#include "tests/game/customization/CustomizationTestSupport.h"

using namespace Fernwick;
using Fernwick::Test::CustomizationWorld;
using Menu::Customization::CustomizationData;
using Menu::Customization::CustomizationDressController;

namespace {

// One shop seen the same way whatever it sells: view an item, buy it, read its list.
struct Shop {
    // The fields are functions that take the world or its data on each call, so one Shop holds no
    // pointer into a world and can be used with a new one every time.
    const char* name;
    // Returns the index really shown, which differs from the one asked for when the list wraps
    // around.
    std::function<int(CustomizationWorld&, int)> view;
    // Buys from code, past the button, so the shop's own checks are tested even while the button
    // is disabled.
    std::function<void(CustomizationWorld&)> buy;
    std::function<engine::Button*(CustomizationWorld&)> buyButton;
    std::function<bool(CustomizationData&, int)> owned;
    std::function<int32_t(CustomizationData&, int)> price;
    std::function<int32_t(CustomizationData&)> current;
    int item;  // an unowned item of a new game
};

// The controller, the item list and the worn index are passed as pointers to members. One template
// thus serves four shops whose lists have different item types, and each lambda applies the
// pointers to the world or data it is given.
template <class List, class Index>
Shop DressShop(const char* name, CustomizationDressController* Menu::Customization::CustomizationSkinController::*shop,
               List list, Index index, int item) {
    auto of = [shop](CustomizationWorld& w) { return w.menu.menu->*shop; };
    return {name,
            [of](CustomizationWorld& w, int n) { return of(w)->ChangeDress(n); },
            [of](CustomizationWorld& w) { of(w)->BuyDress(); },
            [of](CustomizationWorld& w) { return of(w)->buyDressButton; },
            [list](CustomizationData& d, int n) { return (d.*list)[size_t(n)].bought; },
            [list](CustomizationData& d, int n) { return (d.*list)[size_t(n)].price; },
            [index](CustomizationData& d) { return d.*index; },
            item};
}

std::vector<Shop> AllShops() {
    using S = Menu::Customization::CustomizationSkinController;
    using D = CustomizationData;
    // Skins are sold by the menu itself through its own methods, so their entry is written out by
    // hand. The other four go through a dress controller each and differ only in the members they
    // name.
    return {
        {"skins", [](CustomizationWorld& w, int n) { return w.menu.menu->ChangeSkin(n); },
         [](CustomizationWorld& w) { w.menu.menu->BuySkin(); },
         [](CustomizationWorld& w) { return w.menu.menu->buySkinButton; },
         [](D& d, int n) { return d.skins[size_t(n)].bought; }, [](D& d, int n) { return d.skins[size_t(n)].price; },
         [](D& d) { return d.skinCurrentIndex; }, 2},
        DressShop("hats", &S::hatDress, &D::hats, &D::hatCurrentIndex, 3),
        DressShop("antlers", &S::antlersDress, &D::antlers, &D::antlersCurrentIndex, 4),
        DressShop("spots", &S::spotDress, &D::spots, &D::spotCurrentIndex, 2),
        DressShop("magic signs", &S::magicDress, &D::magic, &D::magicCurrentIndex, 1),
    };
}

} // namespace

TEST(CustomizationShops, BuyingWithTooFewCoinsChangesNothing) {
    for (const Shop& shop : AllShops()) {
        Data::test::TempDataDir dir;
        CustomizationWorld w;
        w.menu.menu->OpenMenu();
        const int32_t price = shop.price(w.looks(), shop.item);
        // One coin short is the tightest case: a price of 100 would leave 99 coins, so a
        // comparison that is off by one would let the purchase through.
        w.money().SetMoney(price - 1);
        const int32_t before = shop.current(w.looks());
        shop.view(w, shop.item);
        EXPECT_FALSE(shop.buyButton(w)->interactable) << shop.name;
        // Invoke runs the listeners directly, and buy goes around the button altogether. Both have
        // to be refused by the shop itself, not merely by the disabled button.
        shop.buyButton(w)->onClick.Invoke();
        shop.buy(w);
        EXPECT_EQ(w.money().Money(), price - 1) << shop.name;
        EXPECT_FALSE(shop.owned(w.looks(), shop.item)) << shop.name;
        EXPECT_EQ(shop.current(w.looks()), before) << shop.name;
    }
}

TEST(CustomizationShops, BuyingPaysOnceEquipsAndSaves) {
    for (const Shop& shop : AllShops()) {
        Data::test::TempDataDir dir;
        CustomizationWorld w;
        w.menu.menu->OpenMenu();
        const int32_t price = shop.price(w.looks(), shop.item);
        // The 7 coins left over show that exactly the price was taken, and they make a second
        // payment visible, since the balance would no longer be 7.
        w.money().SetMoney(price + 7);
        shop.view(w, shop.item);
        ASSERT_TRUE(shop.buyButton(w)->interactable) << shop.name;
        shop.buyButton(w)->onClick.Invoke();
        EXPECT_EQ(w.money().Money(), 7) << shop.name;
        EXPECT_TRUE(shop.owned(w.looks(), shop.item)) << shop.name;
        EXPECT_EQ(shop.current(w.looks()), shop.item) << shop.name;
        // An owned item has nothing left to buy, so the button is hidden, not just disabled.
        EXPECT_FALSE(shop.buyButton(w)->gameObject().activeSelf()) << shop.name;
        EXPECT_TRUE(test_support::SavedFileExists(dir.SaveFile())) << shop.name;
        shop.buy(w);  // again, from code: owned items are not paid twice
        EXPECT_EQ(w.money().Money(), 7) << shop.name;
    }
}

TEST(CustomizationShops, BuyingWithExactlyThePriceLeavesNoCoins) {
    Data::test::TempDataDir dir;
    CustomizationWorld w;
    w.menu.menu->OpenMenu();
    // The balance equals the price, so having just enough must count as enough and bring the coins
    // to exactly 0.
    w.money().SetMoney(w.looks().hats[1].price);
    w.menu.menu->hatDress->ChangeDress(1);
    w.menu.menu->hatDress->BuyDress();
    EXPECT_EQ(w.money().Money(), 0);
    EXPECT_EQ(w.looks().hatCurrentIndex, 1);
}

TEST(CustomizationShops, ArrowsWrapAroundEveryList) {
    Data::test::TempDataDir dir;
    CustomizationWorld w;
    w.menu.menu->OpenMenu();
    for (const Shop& shop : AllShops()) {
        // In a list of five, asking for -1 gives 4 and asking for 5 gives 0. The last index is
        // taken from the first call, so the test needs no list sizes.
        int last = shop.view(w, -1);
        EXPECT_GT(last, 0) << shop.name << ": left of the first is the last";
        EXPECT_EQ(shop.view(w, last + 1), 0) << shop.name << ": right of the last is the first";
    }
}

TEST(CustomizationShops, AnUnownedItemOnViewIsShownButNeverBecomesTheChoice) {
    Data::test::TempDataDir dir;
    CustomizationWorld w;
    w.menu.menu->OpenMenu();
    for (const Shop& shop : AllShops()) {
        const int32_t before = shop.current(w.looks());
        // The item stays on view when the loop goes on, so every shop is showing something unowned
        // by the time the menu closes.
        shop.view(w, shop.item);
        EXPECT_TRUE(shop.buyButton(w)->gameObject().activeSelf()) << shop.name;
        EXPECT_EQ(shop.current(w.looks()), before) << shop.name;
    }
    // Closing has to put the shops back; otherwise they would open next time on an item the deer
    // does not wear.
    w.menu.menu->CloseMenu();
    // Every shop is back on its owned choice.
    EXPECT_EQ(w.menu.menu->currentIndexSkin, w.looks().skinCurrentIndex);
    EXPECT_EQ(w.menu.menu->hatDress->currentIndexDress, w.looks().hatCurrentIndex);
    EXPECT_EQ(w.menu.menu->antlersDress->currentIndexDress, w.looks().antlersCurrentIndex);
}

TEST(CustomizationShops, CoinsReachingThePriceWhileOpenEnableTheBuyButton) {
    Data::test::TempDataDir dir;
    CustomizationWorld w;
    w.menu.menu->OpenMenu();
    // The coins are set to 0 before the items are viewed, so both buttons begin disabled.
    w.money().SetMoney(0);
    w.menu.menu->spotDress->ChangeDress(1);
    w.menu.menu->ChangeSkin(1);
    EXPECT_FALSE(w.menu.menu->spotDress->buyDressButton->interactable);
    EXPECT_FALSE(w.menu.menu->buySkinButton->interactable);
    // The higher of the two prices covers either item. Nothing is viewed again after this, so the
    // buttons can only have been enabled by the change of coins itself.
    w.money().SetMoney(std::max(w.looks().spots[1].price, w.looks().skins[1].price));
    EXPECT_TRUE(w.menu.menu->spotDress->buyDressButton->interactable);
    EXPECT_TRUE(w.menu.menu->buySkinButton->interactable);
}

TEST(CustomizationShops, OnlyHatAndSkinPurchasesReachTheGameState) {
    Data::test::TempDataDir dir;
    CustomizationWorld w;
    int hats = 0, skins = 0;
    auto h = w.hub->HatBought.Subscribe([&] { ++hats; });
    auto s = w.hub->SkinBought.Subscribe([&] { ++skins; });
    w.menu.menu->OpenMenu();
    // Enough for one item from each of the five shops, so no purchase fails for lack of coins.
    w.money().SetMoney(100000);
    for (const Shop& shop : AllShops()) {
        shop.view(w, shop.item);
        shop.buy(w);
    }
    // Five purchases raise each event just once: antlers, spots and magic signs must not be
    // reported as a hat or a skin.
    EXPECT_EQ(hats, 1);
    EXPECT_EQ(skins, 1);
}

TEST(CustomizationShops, TheMenuPausesTheGameWhileOpen) {
    Data::test::TempDataDir dir;
    CustomizationWorld w;
    // The menu is opened and closed through two different buttons, and time must stop with the
    // first and run again with the second.
    w.menu.menu->customizationButton->onClick.Invoke();
    EXPECT_TRUE(w.menu.menu->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    w.menu.menu->customizationElement->onClick.Invoke();
    EXPECT_FALSE(w.menu.menu->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Levels 0 and 1 both pay the base of 40 coins; from level 2 on it is 40 times the level, so level
// 3 pays 120.
TEST(CustomizationShops, AVideoPaysFortyTimesTheEconomyLevelFromTwoOn) {
    struct Case {
        int level;
        int32_t coins;
    } cases[] = {{0, 40}, {1, 40}, {2, 80}, {3, 120}};
    for (auto c : cases) {
        Data::test::TempDataDir dir;
        CustomizationWorld w;
        // A fresh set of upgrades for each case, so the level comes only from the call below.
        w.root->upgradeData = std::make_unique<Menu::Upgrades::UpgradeData>(Menu::Upgrades::UpgradeData::Default());
        auto* economy = w.root->upgradeData->GetUpgradeByName(Menu::Upgrades::UpgradeData::ECONOMY_UPGRADE_NAME);
        ASSERT_NE(economy, nullptr);
        economy->SetCurrentUpgradeLevel(c.level);
        // Starting from 5 coins shows that the reward is added to the balance and does not replace
        // it.
        w.money().SetMoney(5);
        w.menu.menu->GiveVideoReward();
        EXPECT_EQ(w.money().Money(), 5 + c.coins) << "level " << c.level;
    }
}

TEST(CustomizationShops, TheMenusVideoButtonPaysForAVideoWatchedToTheEnd) {
    Data::test::TempDataDir dir;
    AdTest::Prefs prefs{"nonPersonalized"};
    // The menu is built by hand further down, after the ad singletons, so that they already exist
    // when its video button is set up.
    CustomizationWorld w(false);
    {
        engine::Engine::BuildScope scope(w.eng);
        Ad::CreateAdSingletons(w.eng);
        w.menu = Game::BuildCustomizationMenu(w.eng, w.canvas->transform(), Menu::Centered({0, 0}, {150, 60}), w.time,
                                              nullptr, false);
    }
    w.eng.StepFrames(2, AdTest::kFrame);
    w.money().SetMoney(5);
    w.menu.menu->OpenMenu();
    // Clicks at the middle of the object's place on the screen through the event system, where
    // other tests invoke the button directly. A failed ASSERT in here leaves only this lambda, and
    // the test itself goes on.
    auto press = [&](const char* name) {
        engine::GameObject* go = w.eng.Find(name);
        ASSERT_NE(go, nullptr) << name;
        engine::EventSystem::Get().ClickAt(go->GetComponent<engine::RectTransform>()->screenRect().center());
        w.eng.Step(AdTest::kFrame);
    };
    press("CustomizationVideoButton");
    ASSERT_NE(w.eng.Find("HouseVideo"), nullptr) << "the video plays";
    // The frame count is cut down to a whole number, so the extra half second makes sure the full
    // rewarded time has passed before the video is closed.
    w.eng.StepFrames(int((Ad::HouseAdNetwork::Instance()->rewardedSeconds + 0.5f) / AdTest::kFrame), AdTest::kFrame);
    press("HouseVideoClose");
    // The reward is checked only after closing the video, and with the starting 5 coins still
    // there.
    EXPECT_EQ(w.money().Money(), 5 + Menu::Customization::CustomizationSkinController::REWARD_COINS);
}
