/*
 * Hands the hub's SkinBought report to the state-counter base, which adds one per report and then
 * checks completion.
 */
#pragma once
// Counts the skins bought.
#include "game/achievements/AchievementStateCounter.h"
#include "game/core/GameState.h"

namespace Fernwick::Data::Achievement {

class AchievementSkinBought : public AchievementStateCounter {
protected:
    engine::Event<>& Report(Game::GameState& s) override { return s.SkinBought; }
};

} // namespace Fernwick::Data::Achievement
