/*
 * Passes the player's entry into the zone on to the linked teleport and ignores other colliders.
 */
#include "game/home/OnLevelTeleportBack.h"

#include "game/home/OnLevelLoadTeleport.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Home {

void OnLevelTeleportBack::OnTriggerEnter(engine::Collider& other) {
    if (teleport && Levels::QuestFeedback::IsPlayer(other)) teleport->TeleportBack();
}

} // namespace Fernwick::Data::Home
