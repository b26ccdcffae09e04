/*
 * Counts the hub's BotKill reports towards needKills between Listen and Unlisten. OnBotKill
 * updates the tally, refreshes the mission line and then tests for the win.
 */
#include "game/quests/LevelKill.h"

#include "game/core/GameState.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

using Localization::LocalizationService;

void LevelKill::Listen(Game::GameState& s) {
    state = &s;
    // Kills from an earlier start of this quest object must not carry over.
    kills = 0;
    s.BotKill.AddListener(this, &LevelKill::OnBotKill);
}

void LevelKill::Unlisten() {
    if (auto* s = State()) s->BotKill.RemoveListener(this, &LevelKill::OnBotKill);
}

void LevelKill::OnBotKill(std::string name) {
    // Substring match: with specialName "Wolf", a report of "Wolf 2" counts and "wolf" does not.
    if (!needToKillSpecialName || name.find(specialName) != std::string::npos) ++kills;
    // Every report refreshes the line, counted or not.
    LevelInfoChanged();
    if (kills >= needKills) Finish();
}

std::string LevelKill::GetLevelInfo() const {
    return LocalizationService::GetTextByKey(specialNameLocalizationName) + ". " +
           LocalizationService::GetTextByKey("killed") + ": " + std::to_string(kills) + "/" +
           std::to_string(needKills);
}

} // namespace Fernwick::Data::Levels
