/*
 * Copies this object's position and rotation to the deer on every enable, and does nothing when no
 * deer is found.
 */
#include "game/quests/QuestComponentStartPosition.h"

#include "game/core/Player.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Levels {

void QuestComponentStartPosition::OnEnable() {
    if (Game::Player* deer = QuestFeedback::Deer("QuestComponentStartPosition"))
        deer->transform().SetPositionAndRotation(transform().position(), transform().rotation());
}

} // namespace Fernwick::Data::Levels
