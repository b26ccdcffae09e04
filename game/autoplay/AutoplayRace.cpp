// The autoplay in a race and behind the quest arrow.
#include "game/autoplay/Autoplay.h"

#include "engine/core/Transform.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/quests/LevelRace.h"
#include "game/quests/QuestArrow.h"
#include "game/quests/QuestController.h"

namespace Fernwick::Game {

bool Autoplay::ArrowTarget(engine::Vec3& target) {
    auto* hub = GameState::instance;
    auto* quests = hub ? hub->questController : nullptr;
    if (!quests || !quests->currentQuest || !quests->questArrow) return false;
    engine::Transform* t = quests->questArrow->CurrentTarget();
    if (!t) return false;
    target = t->position();
    return true;
}

bool Autoplay::RunRace() {
    auto* hub = GameState::instance;
    auto* quests = hub ? hub->questController : nullptr;
    if (!quests || !dynamic_cast<Data::Levels::LevelRace*>(quests->currentQuest)) return false;
    engine::Vec3 gate;
    if (!ArrowTarget(gate)) return false;
    Bite(false);
    // The arrow hides near the gate but keeps it chosen: run on through it.
    SteerTowards(gate, true);
    return true;
}

} // namespace Fernwick::Game
