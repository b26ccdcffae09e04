/*
 * Passes a quest's news on: text changes to InfoChanged's listeners, the finish to the stored hub.
 */
#include "game/quests/Level.h"

#include "game/core/GameState.h"

namespace Fernwick::Data::Levels {

void Level::LevelInfoChanged() {
    if (!InfoChanged.Empty()) InfoChanged.Raise();
}

void Level::Finish() const {
    if (auto* s = State()) s->LevelFinished();
}

} // namespace Fernwick::Data::Levels
