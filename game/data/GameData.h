#pragma once
// The data root: the one component that holds every run-long data object. Every other part
// of the game reaches progress through GameData::Instance(); nobody keeps a copy. The data
// objects belong to the root and live as long as it (the whole run: it survives scene loads).
//
// A scene builder may hand in data objects made from content before the root wakes (inside a
// build scope); whatever is missing at Awake is created empty. The save coordinator is taken
// from the root's own object, or added there, and loads the save file at once.
#include <memory>

#include "game/achievements/AchievementData.h"
#include "game/customization/CustomizationData.h"
#include "game/data/MoneyData.h"
#include "game/home/HomeData.h"
#include "game/quests/LevelData.h"
#include "game/skills/SkillData.h"
#include "game/skills/UpgradeData.h"
#include "game/utils/Singleton.h"

namespace Fernwick::Data {

class SaveData;

class GameData : public Utils::Singleton<GameData> {
public:
    // Before the save coordinator, which needs the data objects, and before everything else.
    static constexpr int kExecutionOrder = -1000;

    std::unique_ptr<Menu::Upgrades::UpgradeData> upgradeData;
    std::unique_ptr<Menu::Customization::CustomizationData> customiztionData;  // spelled so
    std::unique_ptr<MoneyData> moneyData;
    std::unique_ptr<Levels::LevelData> levelData;
    SaveData* saveData = nullptr;
    std::unique_ptr<Skills::SkillData> skillData;
    std::unique_ptr<Home::HomeData> homeData;
    std::unique_ptr<Achievement::AchievementData> achievementData;

    void Awake() override;
};

} // namespace Fernwick::Data
