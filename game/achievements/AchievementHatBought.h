/*
 * Hands the hub's HatBought report to the state-counter base, which adds one per report and then
 * checks completion.
 */
#pragma once
// Counts the hats bought.
#include "game/achievements/AchievementStateCounter.h"
#include "game/core/GameState.h"

namespace Fernwick::Data::Achievement {

class AchievementHatBought : public AchievementStateCounter {
protected:
    engine::Event<>& Report(Game::GameState& s) override { return s.HatBought; }
};

} // namespace Fernwick::Data::Achievement
