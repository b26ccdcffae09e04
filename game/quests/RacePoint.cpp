#include "game/quests/RacePoint.h"

#include "game/quests/QuestFeedback.h"
#include "game/quests/RaceQuest.h"

namespace Fernwick::Data::Levels {

void RacePoint::OnTriggerEnter(engine::Collider& other) {
    // Only the gate the deer must pass next is active; a late contact of a gate just
    // switched off must not count twice.
    if (!gameObject().activeInHierarchy() || !raceQuest) return;
    if (!QuestFeedback::IsPlayer(other)) return;
    raceQuest->PlayerEnter(this);
}

} // namespace Fernwick::Data::Levels
