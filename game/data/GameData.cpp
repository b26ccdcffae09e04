/*
 * Wakes the data root: creates the data objects that are still absent, finds or adds the save
 * coordinator and has it load.
 */
#include "game/data/GameData.h"

#include "engine/core/GameObject.h"
#include "game/data/SaveData.h"

namespace Fernwick::Data {

void GameData::Awake() {
    Singleton<GameData>::Awake();
    if (!IsInstance()) return;  // a later scene's copy: it is going away

    // Only empty slots are filled, so objects handed in with content survive. All must exist
    // before LoadAtCreation, as the save sections skip data that is null.
    if (!upgradeData) upgradeData = std::make_unique<Menu::Upgrades::UpgradeData>();
    if (!customiztionData) customiztionData = std::make_unique<Menu::Customization::CustomizationData>();
    if (!moneyData) moneyData = std::make_unique<MoneyData>();
    if (!levelData) levelData = std::make_unique<Levels::LevelData>();
    if (!skillData) skillData = std::make_unique<Skills::SkillData>();
    if (!homeData) homeData = std::make_unique<Home::HomeData>();
    if (!achievementData) achievementData = std::make_unique<Achievement::AchievementData>();

    if (!saveData) saveData = GetComponent<SaveData>();
    if (!saveData) saveData = gameObject().AddComponent<SaveData>();
    saveData->LoadAtCreation();
}

} // namespace Fernwick::Data
