#pragma once
// Base of the four dress shops (hats, antlers, spots, magic signs): flips through one list
// with two arrows and shows the item under view on the deer at once. An owned item becomes
// the current choice as soon as it is shown; an unowned one shows its price and a buy
// button that works only when the coins reach it. Buying pays, owns, equips and saves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/customization/CustomizationData.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Fernwick::Data {
class MoneyData;
class SaveData;
} // namespace Fernwick::Data

namespace Fernwick::Menu::Customization {

class CustomizationDressController : public engine::Component {
public:
    engine::Button* rightButtonChangeDress = nullptr;
    engine::Button* leftButtonChangeDress = nullptr;
    engine::Button* buyDressButton = nullptr;
    engine::Text* dressPriceText = nullptr;
    // Shows the item's name (not required).
    engine::Text* dressNameText = nullptr;

    CustomizationData* data = nullptr;
    Data::MoneyData* moneyData = nullptr;
    Data::SaveData* saveData = nullptr;

    engine::Event<> Bought;
    int currentIndexDress = 0;
    engine::WeakRef<engine::GameObject> instantiatedDress;
    bool updateDress = false;

    // Wrapped into the list: above the last gives 0, below 0 the last.
    int CurrentDressIndex() const { return Wrap(currentIndexDress); }
    void SetCurrentDressIndex(int value) { currentIndexDress = value; }

    virtual bool IsBought(int dressNumber) const;
    virtual void InstantiateDress(int dressNumber) = 0;
    virtual void SetInitialDress();
    virtual void BuyDress();
    virtual bool CheckIfPlayerHasMoneyForBuying() const;
    virtual int GetDressPrice() const;
    virtual void SetDressAsCurrent(int dressNumber, bool dressBought);
    virtual int GetDressArrayLength() const;

    // Shows item n (wrapped) and returns the index actually shown.
    int ChangeDress(int dressNumber);
    // true: the menu opened; false: it closed (back to the current choice).
    void Refresh(bool v);
    void RedrawItems();
    void SetChangeDressButtons();

    void Start() override;
    void OnDestroy() override;

protected:
    virtual std::vector<Dress>* List() const = 0;
    virtual int32_t* CurrentIndex() const = 0;
    // Events and save after a purchase, in each shop's order.
    virtual void PurchaseEnding() = 0;
    // The creation step; members extend it.
    virtual void Create();
    void SaveGame();
    int Wrap(int n) const;

private:
    engine::Subscription moneySubscription_;
};

} // namespace Fernwick::Menu::Customization
