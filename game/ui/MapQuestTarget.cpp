/*
 * Polls the running quest and hands its target to the map marker, so a new or finished quest shows
 * up at the next poll without any event subscription.
 */
#include "game/ui/MapQuestTarget.h"

#include "engine/core/GameObject.h"
#include "game/core/GameState.h"
#include "game/quests/QuestArrow.h"
#include "game/quests/QuestController.h"
#include "game/ui/MapObject.h"

namespace Fernwick::Game {

void MapQuestTarget::Start() { StartRoutine(Loop()); }

engine::Routine MapQuestTarget::Loop() {
    for (;;) {
        Refresh();
        co_await engine::WaitForSecondsRealtime(MapObject::PERIOD);
    }
}

void MapQuestTarget::Refresh() {
    engine::Transform* target = nullptr;
    auto* hub = GameState::instance;
    auto* quests = hub ? hub->questController : nullptr;
    // What the arrow points at; content without arrow targets is marked by its first live object.
    if (quests && quests->currentQuest && quests->questArrow) target = quests->questArrow->CurrentTarget();
    // List order decides: if the first object is destroyed and the second inactive, the third is
    // taken.
    if (!target && quests && quests->currentQuest && quests->questArrow)
        for (const auto& ref : quests->questArrow->Objects())
            if (engine::GameObject* go = ref.Get(); go && go->activeInHierarchy()) {
                target = &go->transform();
                break;
            }
    // A null target is passed on too, which makes the marker drop its old one. Follow then places
    // it at once instead of at the marker's own next tick.
    if (marker) {
        marker->SetTarget(target);
        marker->Follow();
    }
    if (visual && visual->activeSelf() != (target != nullptr)) visual->SetActive(target != nullptr);
}

} // namespace Fernwick::Game
