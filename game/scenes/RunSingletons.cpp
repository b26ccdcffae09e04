#include "game/scenes/RunSingletons.h"

#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Game {

void CreateRunSingletons(engine::Engine& eng) {
    if (!Data::GameData::Instance()) eng.CreateGameObject("GameData")->AddComponent<Data::GameData>();
    if (!Localization::LocalizationService::Instance())
        eng.CreateGameObject("LocalizationService")->AddComponent<Localization::LocalizationService>();
}

} // namespace Fernwick::Game
