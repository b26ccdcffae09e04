/*
 * Plugs the coin balance and its MoneyChanged report into the money-amount base, which does the
 * listening and completion check.
 */
#pragma once
// The coins held now.
#include "game/achievements/AchievementMoneyAmount.h"

namespace Fernwick::Data::Achievement {

class AchievementGoldCount : public AchievementMoneyAmount {
protected:
    engine::Event<>& Report(MoneyData& m) override { return m.MoneyChanged; }
    int32_t Amount(const MoneyData& m) const override { return m.Money(); }
};

} // namespace Fernwick::Data::Achievement
