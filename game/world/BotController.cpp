#include "game/world/BotController.h"

#include "game/world/Bot.h"

namespace Fernwick::Game {

void BotController::ReturnInPull(Bot* obj) {
    if (!obj) return;
    Unlist(obj);
    ReleaseToPool(obj);
}

void BotController::ReturnInPullAllBots() {
    // Releasing runs the objects' disable handlers: work on a copy of the list.
    auto listed = spawnedObjects;
    for (auto& ref : listed)
        if (Bot* bot = ref.Get()) ReleaseToPool(bot);
    spawnedObjects.clear();
}

} // namespace Fernwick::Game
