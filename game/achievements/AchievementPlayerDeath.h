/*
 * Hands the hub's Dead report to the state-counter base, which adds one per report and then checks
 * completion.
 */
#pragma once
// Counts the deer's deaths.
#include "game/achievements/AchievementStateCounter.h"
#include "game/core/GameState.h"

namespace Fernwick::Data::Achievement {

class AchievementPlayerDeath : public AchievementStateCounter {
protected:
    engine::Event<>& Report(Game::GameState& s) override { return s.Dead; }
};

} // namespace Fernwick::Data::Achievement
