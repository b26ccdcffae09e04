/*
 * Finishes the quest on a PointReached report heard between Listen and Unlisten, and looks up its
 * mission and lose lines by key.
 */
#include "game/quests/LevelRace.h"

#include "game/core/GameState.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

using Localization::LocalizationService;

void LevelRace::Listen(Game::GameState& s) {
    state = &s;
    s.PointReached.AddListener(this, &LevelRace::OnPointReached);
}

void LevelRace::Unlisten() {
    // State() can be null, and then there is no hub to unsubscribe from.
    if (auto* s = State()) s->PointReached.RemoveListener(this, &LevelRace::OnPointReached);
}

void LevelRace::OnPointReached() { Finish(); }

std::string LevelRace::GetLevelInfo() const { return LocalizationService::GetTextByKey(shortDescriptionLocalizationKey); }

std::string LevelRace::GetLoseMessage() const { return LocalizationService::GetTextByKey(loseMessage); }

} // namespace Fernwick::Data::Levels
