/*
 * On being enabled, points the animal bot on its own object at the bot controller the engine
 * finds.
 */
#include "game/quests/QuestSpawnerSearcher.h"

#include "engine/core/Engine.h"
#include "game/world/AnimalBot.h"
#include "game/world/BotController.h"

namespace Fernwick::Data::Levels {

void QuestSpawnerSearcher::OnEnable() {
    if (auto* bot = GetComponent<Game::AnimalBot>())
        bot->spawner = gameObject().engine().FindObjectOfType<Game::BotController>();
}

} // namespace Fernwick::Data::Levels
