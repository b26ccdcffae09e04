#include "game/scenes/RunSingletons.h"

#include "engine/core/Engine.h"
#include "engine/ui/Sprite.h"
#include "game/art/Icons.h"
#include "game/achievements/Achievement.h"
#include "game/customization/CustomizationContent.h"
#include "game/achievements/AchievementData.h"
#include "game/core/GameState.h"
#include "game/ads/AdScreens.h"
#include "game/data/GameData.h"
#include "game/home/HomeData.h"
#include "game/quests/LevelData.h"
#include "game/skills/UpgradeData.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/UiScaleSettings.h"

namespace Fernwick::Game {

void CreateRunSingletons(engine::Engine& eng) {
    if (!Data::GameData::Instance()) {
        // The item lists go in before the data root wakes: the save applies stored progress by
        // position in them, and a save over empty lists would drop what the player earned.
        engine::Engine::BuildScope scope(eng);
        auto* data = eng.CreateGameObject("GameData")->AddComponent<Data::GameData>();
        data->levelData = Data::Levels::LevelData::Load();
        data->upgradeData = std::make_unique<Menu::Upgrades::UpgradeData>(Menu::Upgrades::UpgradeData::FromContent());
        data->customiztionData = Menu::Customization::CustomizationContent::Load();
        data->achievementData = Data::Achievement::AchievementData::FromContent();
        data->homeData = std::make_unique<Data::Home::HomeData>(Data::Home::HomeData::FromContent());
        // The rows name their pictures; paint them before any row shows.
        std::vector<std::string> sprites = Art::Icons::InterfaceNames();
        for (const auto& u : data->upgradeData->elements) sprites.push_back(u.Sprite().name);
        if (data->achievementData)
            for (const auto& a : data->achievementData->achievements) sprites.push_back(a->sprite.name);
        Art::Icons::Register(sprites);
    }
    // Achievements count from every gameplay scene's hub while it lives.
    GameState::startListen = [](GameState& state) {
        auto* root = Data::GameData::Instance();
        if (root && root->achievementData) root->achievementData->StartListen(state);
    };
    GameState::stopListen = [] {
        auto* root = Data::GameData::Instance();
        if (root && root->achievementData) root->achievementData->StopListen();
    };
    if (!Localization::LocalizationService::Instance())
        eng.CreateGameObject("LocalizationService")->AddComponent<Localization::LocalizationService>();
    Ad::CreateAdSingletons(eng);
    // Every scene's canvases come up at the player's interface size.
    Menu::Settings::UiScaleSettings::ApplyStoredScale();
}

} // namespace Fernwick::Game
