#include "game/quests/LevelCollectItemsTime.h"

#include "game/core/GameState.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

void LevelCollectItemsTime::Listen(Game::GameState& s) {
    LevelCollectItems::Listen(s);
    s.StartTimer(time, false);
}

void LevelCollectItemsTime::OnItemCollected(std::string item) {
    if (item != itemName) return;
    ++currentItems;
    if (currentItems >= needItems) {
        // Stopped first, so the countdown cannot lose a quest that is already won.
        if (auto* s = State()) s->StopTimer();
        Finish();
    }
    LevelInfoChanged();
}

std::string LevelCollectItemsTime::GetLoseMessage() const {
    return Localization::LocalizationService::GetTextByKey(loseMessage);
}

} // namespace Fernwick::Data::Levels
