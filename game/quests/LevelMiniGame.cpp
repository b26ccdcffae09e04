/*
 * Keeps the hub pointer and turns the quest's two text keys into localized lines; with nothing
 * subscribed here, Unlisten has nothing to undo.
 */
#include "game/quests/LevelMiniGame.h"

#include "game/core/GameState.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

using Localization::LocalizationService;

void LevelMiniGame::Listen(Game::GameState& s) { state = &s; }

std::string LevelMiniGame::GetLevelInfo() const {
    return LocalizationService::GetTextByKey(shortDescriptionLocalizationKey);
}

std::string LevelMiniGame::GetLoseMessage() const { return LocalizationService::GetTextByKey(loseMessage); }

} // namespace Fernwick::Data::Levels
