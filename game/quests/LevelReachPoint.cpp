/*
 * Turns a PointReached report into a win while the quest is subscribed, from Listen to Unlisten.
 */
#include "game/quests/LevelReachPoint.h"

#include "game/core/GameState.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

void LevelReachPoint::Listen(Game::GameState& s) {
    state = &s;
    s.PointReached.AddListener(this, &LevelReachPoint::OnPointReached);
}

void LevelReachPoint::Unlisten() {
    // Must name the same object and method as Listen's AddListener; skipped when State() gives no
    // hub.
    if (auto* s = State()) s->PointReached.RemoveListener(this, &LevelReachPoint::OnPointReached);
}

void LevelReachPoint::OnPointReached() { Finish(); }

std::string LevelReachPoint::GetLevelInfo() const {
    return Localization::LocalizationService::GetTextByKey(shortDescriptionLocalizationKey);
}

} // namespace Fernwick::Data::Levels
