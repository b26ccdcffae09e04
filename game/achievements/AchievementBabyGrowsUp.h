#pragma once
// Counts the family's babies growing a stage older.
#include "game/achievements/AchievementStateCounter.h"
#include "game/core/GameState.h"

namespace Fernwick::Data::Achievement {

class AchievementBabyGrowsUp : public AchievementStateCounter {
protected:
    engine::Event<>& Report(Game::GameState& s) override { return s.BabyGrowsOlder; }
};

} // namespace Fernwick::Data::Achievement
