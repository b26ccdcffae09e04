// The deer's looks across a restart, also when the content changed in between.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/customization/CustomizationDressController.h"
#include "game/customization/CustomizationSkinController.h"
#include "game/skills/SkillData.h"
#include "tests/game/customization/CustomizationTestSupport.h"

using namespace Fernwick;
using Fernwick::Test::CustomizationWorld;

namespace {

// Buys and wears hat 3, skin 2, spots 2 and antlers 4; names the deer.
void DressUp(CustomizationWorld& w) {
    // Buying acts on the item on view, so each Change call must come before its Buy call. The
    // coins are set high enough here for all four purchases.
    w.menu.menu->OpenMenu();
    w.money().SetMoney(10000);
    w.menu.menu->ChangeSkin(2);
    w.menu.menu->BuySkin();
    for (auto [shop, item] : {std::pair{w.menu.menu->hatDress, 3}, std::pair{w.menu.menu->spotDress, 2},
                              std::pair{w.menu.menu->antlersDress, 4}}) {
        shop->ChangeDress(item);
        shop->BuyDress();
    }
    // Shape and name are set after the last purchase, so a save made by buying alone would not
    // hold them; the tests that find them again also prove a later save.
    w.looks().phenotype.belly = 33;
    w.root->skillData->GetPlayerStats()->SetName("Hazel");
    w.menu.menu->CloseMenu();
}

} // namespace

TEST(LooksSave, EquippedItemsSurviveARestart) {
    // Declared before both worlds, so the folder with the save outlives them and the second world
    // reads what the first one wrote.
    Data::test::TempDataDir dir;
    int32_t coins = 0;
    {
        // The inner scope ends the first world before the second is built, as quitting and
        // launching again would.
        CustomizationWorld w;
        DressUp(w);
        coins = w.money().Money();
    }
    CustomizationWorld again;
    auto& d = again.looks();
    EXPECT_EQ(d.skinCurrentIndex, 2);
    EXPECT_EQ(d.hatCurrentIndex, 3);
    EXPECT_EQ(d.spotCurrentIndex, 2);
    EXPECT_EQ(d.antlersCurrentIndex, 4);
    EXPECT_TRUE(d.skins[2].bought && d.hats[3].bought && d.spots[2].bought && d.antlers[4].bought);
    // An item that was never bought must not come back as owned just because its neighbour, hat 3,
    // was.
    EXPECT_FALSE(d.hats[2].bought);
    EXPECT_EQ(d.phenotype.belly, 33);
    EXPECT_EQ(again.money().Money(), coins);
    // The shops open on what the deer wears.
    EXPECT_EQ(again.menu.menu->hatDress->currentIndexDress, 3);
    EXPECT_EQ(again.menu.menu->currentIndexSkin, 2);
}

TEST(LooksSave, AWornItemTheContentNoLongerHasFallsBackToTheDefaultAndTheRestStays) {
    Data::test::TempDataDir dir;
    int32_t coins = 0;
    {
        CustomizationWorld w;
        DressUp(w);
        coins = w.money().Money();
    }
    auto fewerHats = Fernwick::Test::ShippedLooks();
    // Indices 0 to 2 remain, so the saved choice 3 now points one past the end of the list.
    fewerHats->hats.resize(3);  // hat 3 is gone
    // The capture must begin before the world is built, because the warning comes while the save
    // is loaded.
    engine::LogCapture log;
    CustomizationWorld again(true, std::move(fewerHats));
    auto& d = again.looks();
    EXPECT_EQ(d.hatCurrentIndex, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "hatCurrentIndex"));
    EXPECT_EQ(d.skinCurrentIndex, 2);
    EXPECT_EQ(d.spotCurrentIndex, 2);
    EXPECT_EQ(d.antlersCurrentIndex, 4);
    EXPECT_TRUE(d.skins[2].bought);
    EXPECT_EQ(d.phenotype.belly, 33);
    EXPECT_EQ(again.money().Money(), coins);
    EXPECT_EQ(again.root->skillData->GetPlayerStats()->Name(), "Hazel");
}

TEST(LooksSave, AWornItemThatIsNotOwnedFallsBackToTheDefault) {
    Data::test::TempDataDir dir;
    {
        CustomizationWorld w;
        w.looks().magicCurrentIndex = 3;  // a damaged save: worn but never bought
        w.looks().spots[1].bought = true;
        // The counterpart to the magic sign: this choice is owned, so it has to survive the same
        // check that resets the other to 0.
        w.looks().spotCurrentIndex = 1;
        w.root->saveData->Save();
    }
    CustomizationWorld again;
    EXPECT_EQ(again.looks().magicCurrentIndex, 0);
    EXPECT_EQ(again.looks().spotCurrentIndex, 1);
}
