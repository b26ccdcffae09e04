/*
 * Follows one MoneyData report and copies the current amount into the achievement's value at each
 * one. The derived kind picks the report and the amount; this base owns the subscription.
 */
#include "game/achievements/AchievementMoneyAmount.h"

#include "engine/core/Log.h"
#include "game/data/GameData.h"

namespace Fernwick::Data::Achievement {

void AchievementMoneyAmount::Listen(Game::GameState&) {
    Unlisten();
    auto* root = GameData::Instance();
    if (!root || !root->moneyData) {
        engine::Log::Warning("Achievement " + achievementName + ": no money data to listen to");
        return;
    }
    data = root->moneyData.get();
    subscription_ = Report(*data).Subscribe([this] { IncrementVal(); });
}

void AchievementMoneyAmount::Unlisten() {
    if (!data) return;
    subscription_.Reset();
    data = nullptr;
}

void AchievementMoneyAmount::IncrementVal() {
    // Overwritten, not added to: 50 coins and then 30 leave 30.
    if (data) achievementVal = Amount(*data);
    CheckCompleted();
}

} // namespace Fernwick::Data::Achievement
