/*
 * Subscribes to the one hub report that the derived kind returns from Report, and turns each raise
 * into a count and a completion check. Unlisten does nothing when not subscribed.
 */
#include "game/achievements/AchievementStateCounter.h"

#include "game/core/GameState.h"

namespace Fernwick::Data::Achievement {

void AchievementStateCounter::Listen(Game::GameState& s) {
    Unlisten();  // one subscription, whatever calls it twice
    state = &s;
    subscription_ = Report(s).Subscribe([this] { IncrementVal(); });
}

void AchievementStateCounter::Unlisten() {
    if (!state) return;
    subscription_.Reset();
    state = nullptr;
}

void AchievementStateCounter::IncrementVal() {
    CountOne();
    CheckCompleted();
}

} // namespace Fernwick::Data::Achievement
