/*
 * Turns progress into a single announcement: CheckCompleted compares the value with the target,
 * and AchievementAchieved traces the name before raising the event.
 */
#include "game/achievements/Achievement.h"

#include <limits>

#include "engine/nrbf/Json.h"
#include "game/core/GameState.h"

namespace Fernwick::Data::Achievement {

void Achievement::AchievementAchieved() {
    if (Game::GameState::trace) Game::GameState::trace("Achieved", engine::nrbf::JsonQuote(achievementName));
    if (!Achieved.Empty()) Achieved.Raise(this);
}

void Achievement::CheckCompleted() {
    // The completed flag keeps counts beyond the target silent.
    if (achievementVal >= needAchievementVal && !completed) {
        AchievementAchieved();
        completed = true;
    }
}

void Achievement::CountOne() {
    if (achievementVal < std::numeric_limits<int32_t>::max()) ++achievementVal;
}

} // namespace Fernwick::Data::Achievement
