/*
 * Counts the hub's coin reports from Listen to Unlisten and finishes the quest once needCoins is
 * reached.
 */
#include "game/quests/LevelCollectCoins.h"

#include "game/core/GameState.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

using Localization::LocalizationService;

void LevelCollectCoins::Listen(Game::GameState& s) {
    state = &s;
    currentCoins = 0;
    s.CoinPicked.AddListener(this, &LevelCollectCoins::OnCoinPicked);
}

void LevelCollectCoins::Unlisten() {
    // A hub that is gone leaves nothing to unsubscribe from.
    if (auto* s = State()) s->CoinPicked.RemoveListener(this, &LevelCollectCoins::OnCoinPicked);
}

void LevelCollectCoins::OnCoinPicked() {
    ++currentCoins;
    // Checked only on a pickup, so even a needCoins of 0 takes one coin to finish.
    if (currentCoins >= needCoins) Finish();
    LevelInfoChanged();
}

std::string LevelCollectCoins::GetLevelInfo() const {
    return LocalizationService::GetTextByKey("coins") + ": " + std::to_string(currentCoins) + "/" +
           std::to_string(needCoins);
}

} // namespace Fernwick::Data::Levels
