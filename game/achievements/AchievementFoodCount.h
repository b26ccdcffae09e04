/*
 * Plugs MoneyData's food amount and its FoodChanged report into the money-amount base, which does
 * the listening and the completion check.
 */
#pragma once
// The food portions stored now.
#include "game/achievements/AchievementMoneyAmount.h"

namespace Fernwick::Data::Achievement {

class AchievementFoodCount : public AchievementMoneyAmount {
protected:
    engine::Event<>& Report(MoneyData& m) override { return m.FoodChanged; }
    int32_t Amount(const MoneyData& m) const override { return m.Food(); }
};

} // namespace Fernwick::Data::Achievement
