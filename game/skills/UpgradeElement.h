#pragma once
// One row of the upgrades panel: picture, title, description, price, a buy button and one
// level mark per level (a filled "Enabled" child for each level bought).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/skills/UpgradeData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}

namespace Fernwick::Menu::Upgrades {

class UpgradeController;

class UpgradeElement : public engine::Component {
public:
    static constexpr const char* DEFAULT_MARK_TEMPLATE = "UpgradeMark";
    static constexpr const char* ENABLED_CHILD = "Enabled";
    // Set-up names the row and its buy button after the upgrade: "UpgradeRow_<name>",
    // "UpgradeBuyButton_<name>".
    static constexpr const char* ROW_PREFIX = "UpgradeRow_";
    static constexpr const char* BUY_BUTTON_PREFIX = "UpgradeBuyButton_";

    // Template data.
    engine::Image* avatar = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Button* buyButton = nullptr;
    // "Level 2/5", and why a purchase cannot happen now (coins missing, maximum reached).
    engine::Text* levelText = nullptr;
    engine::Text* statusText = nullptr;
    engine::Transform* indicatorContainer = nullptr;        // has a horizontal layout
    std::string indicatorPrefab = DEFAULT_MARK_TEMPLATE;   // one mark, with an "Enabled" child
    std::vector<engine::GameObject*> indicatorElements;

    UpgradeData::UpgradeInfo* element = nullptr;
    UpgradeController* upgradeControllerRef = nullptr;

    void SetupUpgrade(UpgradeData::UpgradeInfo& info);
    // The buy button's action: one level up if it is below the maximum and the coins suffice
    // (coins drop, Upgraded is raised, the game is saved); the panel's rows are rebuilt either way.
    void ApplyUpgrade(UpgradeData::UpgradeInfo& info);

private:
    void RebuildMarks(const UpgradeData::UpgradeInfo& info);
    void ShowState(const UpgradeData::UpgradeInfo& info);
    engine::Routine RelayoutMarksNextFrame();
};

} // namespace Fernwick::Menu::Upgrades
