/*
 * Passes trigger contacts on only when the player made them, and drops them while no game state
 * exists.
 */
#include "game/quests/QuestPointReached.h"

#include "game/core/GameState.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Levels {

void QuestPointReached::OnTriggerEnter(engine::Collider& other) {
    if (!QuestFeedback::IsPlayer(other)) return;
    if (Game::GameState* hub = Game::GameState::instance) hub->PlayerReachedPoint();
}

} // namespace Fernwick::Data::Levels
