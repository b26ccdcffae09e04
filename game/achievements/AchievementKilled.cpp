/*
 * Listens to the hub's kill reports and counts those that pass the name filter. Listen drops an
 * earlier subscription first, so calling it twice does not count a kill twice.
 */
#include "game/achievements/AchievementKilled.h"

#include "game/core/GameState.h"

namespace Fernwick::Data::Achievement {

void AchievementKilled::Listen(Game::GameState& s) {
    Unlisten();
    state = &s;
    subscription_ = s.BotKill.Subscribe([this](const std::string& name) { IncrementVal(name); });
}

void AchievementKilled::Unlisten() {
    if (!state) return;
    subscription_.Reset();
    state = nullptr;
}

void AchievementKilled::IncrementVal(const std::string& killedName) {
    // Whole name, case-sensitive: "Wolf" does not count "WolfCub".
    if (!needSpecialName || killedName == specialName) CountOne();
    // Runs for a filtered-out kill too; the value is then unchanged.
    CheckCompleted();
}

} // namespace Fernwick::Data::Achievement
