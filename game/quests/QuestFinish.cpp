/*
 * Passes each entry of a player-tagged collider to the game state as LevelFinished; without a game
 * state nothing happens.
 */
#include "game/quests/QuestFinish.h"

#include "game/core/GameState.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Levels {

void QuestFinish::OnTriggerEnter(engine::Collider& other) {
    if (!QuestFeedback::IsPlayer(other)) return;
    if (Game::GameState* hub = Game::GameState::instance) hub->LevelFinished();
}

} // namespace Fernwick::Data::Levels
