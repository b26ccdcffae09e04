/*
 * Runs one shop list: browsing, previewing, buying and remembering the choice. Derived classes
 * supply the list, the saved index and the way an item is shown; nearly everything here passes
 * through ChangeDress, which redraws the entry and its buy button. currentIndexDress is the entry
 * under view, while CurrentIndex points to the saved choice, which moves only to owned items.
 * Create must run before the rest, as it fetches the data.
 */
#include "game/customization/CustomizationDressController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Menu::Customization {

// Steps past either end come round: with 4 items, 4 gives 0 and -1 gives 3. It is not a modulo, so
// 6 also gives 0. An empty list would let -1 through, which is why ChangeDress checks for that
// first.
int CustomizationDressController::Wrap(int n) const {
    int length = GetDressArrayLength();
    if (n > length - 1) n = 0;
    if (n < 0) n = length - 1;
    return n;
}

bool CustomizationDressController::IsBought(int n) const {
    auto* list = List();
    return list && n >= 0 && size_t(n) < list->size() && (*list)[size_t(n)].bought;
}

int CustomizationDressController::GetDressPrice() const {
    auto* list = List();
    if (!list || currentIndexDress < 0 || size_t(currentIndexDress) >= list->size()) return 0;
    return (*list)[size_t(currentIndexDress)].price;
}

// An index outside the list has price 0 and so passes for any balance that is not negative;
// BuyDress checks the index itself.
bool CustomizationDressController::CheckIfPlayerHasMoneyForBuying() const {
    return moneyData && moneyData->Money() >= GetDressPrice();
}

// Looking at an unowned item leaves the saved choice alone, so SetInitialDress can return to it.
void CustomizationDressController::SetDressAsCurrent(int n, bool dressBought) {
    if (dressBought)
        if (int32_t* current = CurrentIndex()) *current = n;
}

int CustomizationDressController::GetDressArrayLength() const {
    auto* list = List();
    return list ? int(list->size()) : 0;
}

void CustomizationDressController::SetInitialDress() {
    if (int32_t* current = CurrentIndex()) currentIndexDress = ChangeDress(*current);
}

void CustomizationDressController::SaveGame() {
    if (saveData) saveData->Save();
}

int CustomizationDressController::ChangeDress(int n) {
    if (GetDressArrayLength() == 0) return 0;
    n = Wrap(n);
    InstantiateDress(n);
    bool bought = IsBought(n);
    if (buyDressButton) buyDressButton->gameObject().SetActive(!bought);
    // Must come before the price and money checks, which read this field and not n.
    currentIndexDress = n;
    if (dressPriceText) dressPriceText->text = std::to_string(GetDressPrice());
    if (dressNameText)
        dressNameText->text = Localization::LocalizationService::GetTextByKey((*List())[size_t(n)].localizationKey);
    if (buyDressButton) buyDressButton->interactable = CheckIfPlayerHasMoneyForBuying();
    SetDressAsCurrent(n, bought);
    if (!bought && buyDressButton) {
        // Every redraw of an unowned item comes through here; without the removal the listeners
        // would pile up and one click would run them all.
        buyDressButton->onClick.RemoveAllListeners();
        buyDressButton->onClick.AddListener([this] {
            BuyDress();
            SaveGame();
        });
    }
    return n;
}

void CustomizationDressController::BuyDress() {
    if (!moneyData || !CheckIfPlayerHasMoneyForBuying()) return;
    auto* list = List();
    // An owned item is never paid for twice.
    if (!list || currentIndexDress < 0 || size_t(currentIndexDress) >= list->size() ||
        (*list)[size_t(currentIndexDress)].bought)
        return;
    // Every shop redraws on this change while the item is still unowned.
    moneyData->SetMoney(moneyData->Money() - GetDressPrice());
    (*list)[size_t(currentIndexDress)].bought = true;
    if (buyDressButton) buyDressButton->gameObject().SetActive(false);
    // Now that the item is owned, this redraw also stores it as the current choice.
    ChangeDress(currentIndexDress);
    PurchaseEnding();
}

void CustomizationDressController::RedrawItems() {
    // Only a shop switched on by Refresh(true) redraws when the money changes.
    if (updateDress) ChangeDress(currentIndexDress);
}

void CustomizationDressController::Refresh(bool v) {
    if (v) {
        updateDress = true;
        ChangeDress(currentIndexDress);
    } else {
        // Switching off drops the preview and shows the saved choice again.
        SetInitialDress();
        updateDress = false;
    }
}

void CustomizationDressController::SetChangeDressButtons() {
    if (rightButtonChangeDress)
        rightButtonChangeDress->onClick.AddListener([this] { currentIndexDress = ChangeDress(currentIndexDress + 1); });
    if (leftButtonChangeDress)
        leftButtonChangeDress->onClick.AddListener([this] { currentIndexDress = ChangeDress(currentIndexDress - 1); });
}

void CustomizationDressController::Create() {
    if (auto* root = Data::GameData::Instance()) {
        data = root->customiztionData.get();
        moneyData = root->moneyData.get();
        saveData = root->saveData;
    }
    // A second call would add the arrow listeners twice, and one press would then move two
    // entries.
    SetChangeDressButtons();
    SetInitialDress();
    if (moneyData) moneySubscription_ = moneyData->MoneyChanged.Subscribe([this] { RedrawItems(); });
    updateDress = false;
}

void CustomizationDressController::Start() { Create(); }

// The subscribed function uses this object, so it must be dropped before the object goes.
void CustomizationDressController::OnDestroy() { moneySubscription_.Reset(); }

} // namespace Fernwick::Menu::Customization
