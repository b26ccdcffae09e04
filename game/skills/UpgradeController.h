#pragma once
// The upgrades panel: one row per upgrade, a coin display, open and close buttons and the
// rewarded-video coin reward. Its static event Upgraded tells every stat calculator, every
// open panel and every family member to recompute (after a purchase or a spent skill point).
//
// The data objects are read from the data root at each use rather than cached in statics:
// the root outlives scenes, not engines, and a cached pointer could outlive it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/skills/UpgradeData.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}
namespace Fernwick::Data {
class MoneyData;
class SaveData;
}
namespace Fernwick::Game {
class GameTimeController;
}
namespace Fernwick::Ad {
class RewardVideoButton;
}

namespace Fernwick::Menu::Upgrades {

class UpgradeElement;

class UpgradeController : public engine::Component {
public:
    // Coins a rewarded video pays per economy level (levels 0 and 1 both count as 1).
    static constexpr int32_t VIDEO_REWARD_PER_LEVEL = 40;
    static constexpr const char* DEFAULT_ROW_TEMPLATE = "UpgradeRow";

    // Scene data.
    engine::Transform* upgradeRect = nullptr;        // scaled in when the panel opens
    std::string upgradePrefab = DEFAULT_ROW_TEMPLATE;  // template of one row (an UpgradeElement)
    engine::Transform* container = nullptr;          // parent of the rows
    engine::GameObject* upgradeGameobject = nullptr;  // the panel
    engine::Button* openButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* moneyText = nullptr;
    // The action the panel's rewarded-video button pays out; the ad layer runs it after a
    // watched video. Set at start and at every rebuild.
    std::function<void()> reward;
    // The panel's rewarded-video button; it is handed `reward` whenever that is set.
    Ad::RewardVideoButton* rewardButton = nullptr;
    Game::GameTimeController* time = nullptr;  // the scene's one when not set

    UpgradeData* data = nullptr;
    engine::Color moneyTextColor = engine::Color::White();
    std::vector<engine::WeakRef<UpgradeElement>> upgradesElementList;

    // Raised after every purchase and every skill-point change.
    static engine::Event<> Upgraded;

    // Coins −= price, then Upgraded.
    static void Buy(int32_t price);
    // Raises Upgraded (the family screen calls it after spending a skill point).
    static void ForceUpgrade();
    // Writes the save file.
    static void Save();
    static bool CanPlayerBuyUpgrade(const UpgradeData::UpgradeInfo& info);
    // Coins still needed for the next level (0 when the coins suffice).
    static int64_t CoinsMissing(const UpgradeData::UpgradeInfo& info);
    // Coins one rewarded video pays at an economy level: 40 × max(1, level).
    static int32_t VideoRewardCoins(int32_t economyLevel);
    // Adds the coins of one watched video at the current economy level and saves.
    static void PayVideoReward();

    // Rebuilds the rows (only while the container is active in the scene).
    void FillContainerWithData();
    void Open();
    void Close();

    void Start() override;
    void OnDestroy() override;

private:
    static Data::MoneyData* Money();
    void RefreshMoneyText();
    void GiveReward();

    engine::Subscription moneyForRows_;
    engine::Subscription upgradedForRows_;
    engine::Subscription moneyForText_;
    // Watched, not owned: the buttons may go before the panel at teardown.
    engine::WeakRef<engine::Button> openWired_;
    engine::WeakRef<engine::Button> closeWired_;
    int openListener_ = 0;
    int closeListener_ = 0;
};

} // namespace Fernwick::Menu::Upgrades
