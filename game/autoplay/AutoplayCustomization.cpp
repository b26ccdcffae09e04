/*
 * Answers the first-launch name and sex menu and makes timed visits to the customization shop, all
 * by clicking buttons through the Autoplay it is given. The menu is dealt with in a single call,
 * while a shop visit is spread over several. Between those calls row_ and target_ hold the chosen
 * item, and an empty row_ means no visit is under way.
 */
#include "game/autoplay/AutoplayCustomization.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/GameState.h"
#include "game/customization/CustomizationAntlersController.h"
#include "game/customization/CustomizationHatController.h"
#include "game/customization/CustomizationMagicSignsController.h"
#include "game/customization/CustomizationSkinController.h"
#include "game/customization/CustomizationSpotsController.h"
#include "game/data/GameData.h"

namespace Fernwick::Game {

namespace C = Menu::Customization;

namespace {

const char* kNames[] = {"Bramble", "Willow", "Hazel", "Cedar", "Sorrel", "Fern"};

// The index the row's shop shows now, or -1 when the row has no shop.
int ShownIndex(const std::string& row) {
    auto& eng = engine::Engine::Current();
    // Skins keep their index in a field of their own, so they are read apart from the four rows
    // that share the dress controller base.
    if (row == "Skin") {
        auto* s = eng.FindObjectOfType<C::CustomizationSkinController>();
        return s ? s->currentIndexSkin : -1;
    }
    C::CustomizationDressController* shop = nullptr;
    if (row == "Hat") shop = eng.FindObjectOfType<C::CustomizationHatController>();
    if (row == "Antlers") shop = eng.FindObjectOfType<C::CustomizationAntlersController>();
    if (row == "Spots") shop = eng.FindObjectOfType<C::CustomizationSpotsController>();
    if (row == "Magic") shop = eng.FindObjectOfType<C::CustomizationMagicSignsController>();
    return shop ? shop->currentIndexDress : -1;
}

// The cheapest unowned item the coins reach: its row and index.
bool CheapestAffordable(const C::CustomizationData& d, int32_t coins, std::string& row, int& index) {
    // One above the purse stands for "nothing found". With 50 coins it starts at 51, an item at 50
    // lowers it to 50 and one at 30 to 30; if it stays 51 the result is false and row and index
    // are left untouched.
    int32_t best = coins + 1;
    auto consider = [&](const auto& list, const char* name) {
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i].bought && list[i].price <= coins && list[i].price < best) {
                best = list[i].price;
                row = name;
                index = int(i);
            }
    };
    // The price test is strict, so on a tie the earlier row, or the earlier item in a row, wins.
    consider(d.skins, "Skin");
    consider(d.hats, "Hat");
    consider(d.antlers, "Antlers");
    consider(d.spots, "Spots");
    consider(d.magic, "Magic");
    return best <= coins;
}

} // namespace

bool AutoplayCustomization::FirstLaunchStep(Autoplay& a) { return FirstLaunch(a); }

bool AutoplayCustomization::Step(Autoplay& a) { return Shop(a); }

bool AutoplayCustomization::FirstLaunch(Autoplay& a) {
    engine::GameObject* menu = engine::Engine::Current().Find("SexAndNameMenu");
    if (!menu || !menu->activeInHierarchy()) return false;
    // All at once, as soon as the menu shows: the world waits paused meanwhile, and a short
    // wait keeps the run close to one without the menu.
    if (auto* field = engine::Engine::Current().Find("NameInput"))
        if (auto* input = field->GetComponent<engine::InputField>())
            input->SetText(kNames[rng_.Range(0, int(std::size(kNames)))]);
    a.Click(rng_.Range(0, 2) == 0 ? "MaleButton" : "FemaleButton");
    return a.Click("StartGameButton");
}

bool AutoplayCustomization::Shop(Autoplay& a) {
    auto* root = Data::GameData::Instance();
    if (!GameState::instance || !root || !root->customiztionData || !root->moneyData) return false;
    if (row_.empty()) {
        if (engine::Time::time() < nextShop_ || engine::Time::timeScale() <= 0) return false;
        // Set before the search, so a look that finds nothing affordable also waits 60 seconds for
        // the next.
        nextShop_ = engine::Time::time() + 60;
        std::string row;
        int index = -1;
        if (!CheapestAffordable(*root->customiztionData, root->moneyData->Money(), row, index)) return false;
        if (!a.Click("CustomizationButton")) return false;
        // Stored only once the menu's button took the click; a failed opening leaves no visit half
        // begun.
        row_ = row;
        target_ = index;
        return true;
    }
    // Flip to the item, buy it, close the menu; whatever fails ends the visit.
    int shown = ShownIndex(row_);
    // The row name doubles as the button prefix, as in "HatRight" and "HatBuy". Each call flips
    // once and the next reads the index afresh. A missing shop gives -1, which matches neither
    // test and falls through to closing.
    if (shown >= 0 && shown != target_ && a.Click(row_ + "Right")) return true;
    if (shown == target_ && a.Click(row_ + "Buy")) return true;
    row_.clear();
    target_ = -1;
    return a.Click("CustomizationClose");
}

} // namespace Fernwick::Game
