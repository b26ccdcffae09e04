// The scripted player's first launch and shopping, on more than one seed.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/autoplay/Autoplay.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/customization/CustomizationSkinController.h"
#include "tests/game/customization/CustomizationTestSupport.h"

using namespace Fernwick;
using Fernwick::Test::CustomizationWorld;
using Fernwick::Test::kDt;

TEST(AutoplayLooks, OnAFirstLaunchItNamesTheDeerPicksASexAndPlaysOn) {
    for (uint64_t seed : {1u, 5u, 9u}) {
        // Every seed gets a fresh data folder and world, so no save carries over. The folder is
        // declared first and therefore outlives the world that uses it.
        Data::test::TempDataDir dir;
        CustomizationWorld w;
        auto* menu = Game::BuildSexAndNameMenu(w.eng, w.canvas->transform(), w.menu, w.time, nullptr);
        Game::Autoplay::Install(w.eng, seed);
        // Stops as soon as the first launch is over and gives up after ten steps.
        for (int i = 0; i < 10 && w.looks().firstLaunch; ++i) w.eng.Step(kDt);
        EXPECT_FALSE(w.looks().firstLaunch) << "seed " << seed;
        EXPECT_FALSE(menu->isShown()) << "seed " << seed;
        EXPECT_EQ(engine::Time::timeScale(), 1) << "seed " << seed;
        auto player = w.root->skillData->GetPlayerStats();
        EXPECT_EQ(Menu::Customization::CustomizationSexAndName::NameProblem(player->Name()), "") << player->Name();
        // Index 2 is the male's antler set and index 0 means none.
        EXPECT_EQ(w.looks().antlersCurrentIndex, player->gender == Skills::SkillData::Gender::Male ? 2 : 0);
    }
}

TEST(AutoplayLooks, WithTheCoinsItBuysTheCheapestItemWhichIsThenWornAndClosesTheMenu) {
    for (uint64_t seed : {2u, 8u}) {
        Data::test::TempDataDir dir;
        CustomizationWorld w;
        const auto& hat = w.looks().hats[1];  // the cheapest item of all
        // The extra 20 must be exactly what is left at the end, which also shows that nothing else
        // was bought.
        w.money().SetMoney(hat.price + 20);
        Game::Autoplay::Install(w.eng, seed);
        // Allows up to 90 seconds of game time at 60 steps a second for the purchase.
        for (int i = 0; i < 90 * 60 && !w.looks().hats[1].bought; ++i) w.eng.Step(kDt);
        // One more second lets the player close the menu and the time scale return to 1.
        for (int i = 0; i < 60; ++i) w.eng.Step(kDt);
        EXPECT_TRUE(w.looks().hats[1].bought) << "seed " << seed;
        EXPECT_EQ(w.looks().hatCurrentIndex, 1) << "seed " << seed;
        EXPECT_EQ(w.money().Money(), 20) << "seed " << seed;
        EXPECT_FALSE(w.menu.menu->isOpen()) << "seed " << seed;
        EXPECT_EQ(engine::Time::timeScale(), 1) << "seed " << seed;
    }
}
