/*
 * Copies coins and food between the live money object and the save section, doing nothing while
 * there is no data root.
 */
#include "game/data/MoneySaveData.h"

#include <limits>

#include "game/data/GameData.h"

namespace Fernwick::Data {

MoneyData* MoneySaveData::Data() const {
    auto* root = GameData::Instance();
    return root ? root->moneyData.get() : nullptr;
}

void MoneySaveData::Save() {
    if (auto* d = Data()) {
        gold = d->Money();
        food = d->Food();
    }
}

void MoneySaveData::Load() {
    if (auto* d = Data()) {
        constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
        // With kMax as the top, only negative values change: a stored -5 becomes 0.
        d->SetMoney(InRange(gold, 0, kMax, "gold"));
        d->SetFood(InRange(food, 0, kMax, "food"));
    }
}

void MoneySaveData::LoadDefault() {
    if (auto* d = Data()) {
        d->SetMoney(0);
        d->SetFood(0);
    }
}



} // namespace Fernwick::Data
