/*
 * Counts the hub's reports of one named item and finishes the quest once needItems is reached.
 */
#include "game/quests/LevelCollectItems.h"

#include "game/core/GameState.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

using Localization::LocalizationService;

void LevelCollectItems::Listen(Game::GameState& s) {
    state = &s;
    currentItems = 0;
    // OnItemCollected is virtual, so this subscription reaches an override in a derived kind, such
    // as the timed one.
    s.ItemCollected.AddListener(this, &LevelCollectItems::OnItemCollected);
}

void LevelCollectItems::Unlisten() {
    if (auto* s = State()) s->ItemCollected.RemoveListener(this, &LevelCollectItems::OnItemCollected);
}

void LevelCollectItems::OnItemCollected(std::string item) {
    // Reports of other items change neither the count nor the mission text.
    if (item != itemName) return;
    ++currentItems;
    if (currentItems >= needItems) Finish();
    LevelInfoChanged();
}

std::string LevelCollectItems::GetLevelInfo() const {
    return LocalizationService::GetTextByKey(itemLocalizationName) + ": " + std::to_string(currentItems) + "/" +
           std::to_string(needItems);
}

} // namespace Fernwick::Data::Levels
