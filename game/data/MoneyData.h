#pragma once
// Coins and stored food. Assigning either stores the value and then raises its event, also
// when the value did not change. No clamping: buyers check the price before they pay.
#include <cstdint>

#include "engine/core/Event.h"

namespace Fernwick::Data {

class MoneyData {
public:
    engine::Event<> MoneyChanged;
    engine::Event<> FoodChanged;

    int32_t Money() const { return money; }
    void SetMoney(int32_t value) {
        money = value;
        MoneyChanged.Raise();
    }
    int32_t Food() const { return food; }
    void SetFood(int32_t value) {
        food = value;
        FoodChanged.Raise();
    }

private:
    int32_t money = 0;
    int32_t food = 0;
};

} // namespace Fernwick::Data
