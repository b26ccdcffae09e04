#pragma once
// Counts the home improvements built.
#include "game/achievements/AchievementStateCounter.h"
#include "game/core/GameState.h"

namespace Fernwick::Data::Achievement {

class AchievementHomeImprovement : public AchievementStateCounter {
protected:
    engine::Event<>& Report(Game::GameState& s) override { return s.HomeImprovement; }
};

} // namespace Fernwick::Data::Achievement
