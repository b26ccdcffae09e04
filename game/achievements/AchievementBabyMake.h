/*
 * Hands over the game state's BabyMake event by reference, so the base works on the state's own
 * event.
 */
#pragma once
// Counts the babies made.
#include "game/achievements/AchievementStateCounter.h"
#include "game/core/GameState.h"

namespace Fernwick::Data::Achievement {

class AchievementBabyMake : public AchievementStateCounter {
protected:
    engine::Event<>& Report(Game::GameState& s) override { return s.BabyMake; }
};

} // namespace Fernwick::Data::Achievement
