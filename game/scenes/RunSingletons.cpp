#include "game/scenes/RunSingletons.h"

#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "game/home/HomeData.h"
#include "game/quests/LevelData.h"
#include "game/skills/UpgradeData.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Game {

void CreateRunSingletons(engine::Engine& eng) {
    if (!Data::GameData::Instance()) {
        // The item lists go in before the data root wakes: the save applies stored progress by
        // position in them, and a save over empty lists would drop what the player earned.
        engine::Engine::BuildScope scope(eng);
        auto* data = eng.CreateGameObject("GameData")->AddComponent<Data::GameData>();
        data->levelData = Data::Levels::LevelData::Load();
        data->upgradeData = std::make_unique<Menu::Upgrades::UpgradeData>(Menu::Upgrades::UpgradeData::FromContent());
        data->homeData = std::make_unique<Data::Home::HomeData>(Data::Home::HomeData::FromContent());
    }
    if (!Localization::LocalizationService::Instance())
        eng.CreateGameObject("LocalizationService")->AddComponent<Localization::LocalizationService>();
}

} // namespace Fernwick::Game
