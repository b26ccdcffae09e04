/*
 * Runs the upgrades panel: it pays for upgrades, rebuilds the rows, shows the coins and pays the
 * video reward. Start subscribes to the coin and upgrade events, so a purchase or a reward
 * refreshes an open panel without a direct call. Rows are thrown away and built anew on each
 * refresh, so nothing should hold on to one. The static methods need no panel and fetch the data
 * root at each call.
 */
#include "game/skills/UpgradeController.h"

#include "game/core/Controls.h"
#include "game/ui/ButtonKey.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardVideoButton.h"
#include "game/core/GameTimeController.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/skills/UpgradeElement.h"

namespace Fernwick::Menu::Upgrades {

engine::Event<> UpgradeController::Upgraded;

Data::MoneyData* UpgradeController::Money() {
    auto* root = Data::GameData::Instance();
    return root ? root->moneyData.get() : nullptr;
}

// Takes the coins without testing the balance, so the caller asks CanPlayerBuyUpgrade first.
// Upgraded comes after the payment, so its listeners already see the new balance.
void UpgradeController::Buy(int32_t price) {
    if (auto* money = Money())
        money->SetMoney(money->Money() - price);
    else
        engine::Log::Error("Upgrade bought without a data root: no coins taken");
    Upgraded.Raise();
}

void UpgradeController::ForceUpgrade() { Upgraded.Raise(); }

void UpgradeController::Save() {
    auto* root = Data::GameData::Instance();
    if (root && root->saveData)
        root->saveData->Save();
    else
        engine::Log::Error("Upgrades: no save coordinator; the purchase is not written yet");
}

bool UpgradeController::CanPlayerBuyUpgrade(const UpgradeData::UpgradeInfo& info) {
    auto* money = Money();
    return money && money->Money() >= info.Price();
}

// A price of 80 with 30 coins gives 50, and with 100 coins gives 0. Without money data the whole
// price is missing. The subtraction is done in 64 bits so that it can't overflow.
int64_t UpgradeController::CoinsMissing(const UpgradeData::UpgradeInfo& info) {
    auto* money = Money();
    return std::max<int64_t>(0, int64_t(info.Price()) - (money ? int64_t(money->Money()) : 0));
}

// Level 0 pays 40, the same as level 1; level 3 pays 120.
int32_t UpgradeController::VideoRewardCoins(int32_t economyLevel) {
    return VIDEO_REWARD_PER_LEVEL * std::max<int32_t>(1, economyLevel);
}

void UpgradeController::PayVideoReward() {
    auto* root = Data::GameData::Instance();
    if (!root || !root->moneyData) {
        engine::Log::Error("Video reward: no data root; the coins cannot be paid");
        return;
    }
    // Without upgrade data the level counts as 0, so the video still pays the base amount.
    const int32_t level = root->upgradeData ? root->upgradeData->LevelOf(UpgradeData::ECONOMY_UPGRADE_NAME) : 0;
    root->moneyData->SetMoney(root->moneyData->Money() + VideoRewardCoins(level));
    // A watched video's coins are kept at once, not only at the next save.
    Save();
}

void UpgradeController::GiveReward() {
    // The level is read when the reward is paid, so a purchase after set-up counts.
    reward = [] { PayVideoReward(); };
    // The lambda captures nothing, so the button's copy doesn't depend on this panel.
    if (rewardButton) rewardButton->SetReward(reward);
}

void UpgradeController::Start() {
    if (openButton) {
        // Remembers which button got the listener, so OnDestroy removes it from that one even if
        // openButton is changed later.
        openWired_ = openButton;
        openListener_ = openButton->onClick.AddListener([this] { Open(); });
    }
    if (closeButton) {
        closeWired_ = closeButton;
        closeListener_ = closeButton->onClick.AddListener([this] { Close(); });
    }
    auto* root = Data::GameData::Instance();
    data = root ? root->upgradeData.get() : nullptr;
    if (!data) engine::Log::Error("Upgrades panel: no data root; the panel stays empty");
    if (!time) time = engine::FindObjectOfType<Game::GameTimeController>();

    if (auto* money = Money()) {
        moneyForRows_ = money->MoneyChanged.Subscribe([this] { FillContainerWithData(); });
        moneyForText_ = money->MoneyChanged.Subscribe([this] { RefreshMoneyText(); });
    }
    upgradedForRows_ = Upgraded.Subscribe([this] { FillContainerWithData(); });
    if (moneyText) {
        // Taken before any flash can start, so RefreshMoneyText has the resting colour to return
        // to rather than a half-green one.
        moneyTextColor = moneyText->color();
        if (auto* money = Money()) moneyText->text = std::to_string(money->Money());
    }
    GiveReward();
}

void UpgradeController::OnDestroy() {
    moneyForRows_.Reset();
    moneyForText_.Reset();
    upgradedForRows_.Reset();
    // The weak reference gives null when the button went first, and then there is no listener left
    // to remove.
    if (auto* b = openWired_.Get()) b->onClick.RemoveListener(openListener_);
    if (auto* b = closeWired_.Get()) b->onClick.RemoveListener(closeListener_);
}

void UpgradeController::RefreshMoneyText() {
    auto* money = Money();
    if (!moneyText || !money) return;
    moneyText->text = std::to_string(money->Money());
    // The number is already up to date here; only the flash is skipped while the text is hidden.
    if (!moneyText->gameObject().activeInHierarchy()) return;
    // The panel is only seen while the game is paused: the flash runs on real time.
    engine::Text* text = moneyText;
    // Copied to locals so that the completion callback works without touching this component.
    const engine::Color back = moneyTextColor;
    engine::Tween::ColorTo(text, engine::Color::Green(), 0.4f)
        .SetUnscaledTime()
        .SetLink(this)
        .OnComplete([text, back] { engine::Tween::ColorTo(text, back, 0.2f).SetUnscaledTime(); });
}

void UpgradeController::Open() {
    if (upgradeGameobject) upgradeGameobject->SetActive(true);
    // The panel has to be active first, because FillContainerWithData does nothing while its
    // container is inactive.
    FillContainerWithData();
    if (time) time->Pause();
    // Grows from 0 to 0.9 in half a second, on unscaled time because the game has just been
    // paused.
    if (upgradeRect)
        engine::Tween::Scale(*upgradeRect, engine::Vec3(0.9f), 0.5f).From(engine::Vec3(0)).SetUnscaledTime();
}

void UpgradeController::Close() {
    if (upgradeGameobject) upgradeGameobject->SetActive(false);
    if (time) time->Resume();
}

void UpgradeController::FillContainerWithData() {
    // A closed panel skips the work for every coin change; Open calls this again, so the rows are
    // current when seen.
    if (!container || !container->gameObject().activeInHierarchy()) return;
    // The list holds weak references, so a row that is already gone is skipped.
    for (auto& row : upgradesElementList)
        if (row && !row->IsDestroyed()) engine::Destroy(&row->gameObject());
    upgradesElementList.clear();
    if (data) {
        for (auto& info : data->elements) {
            engine::GameObject* go = engine::Instantiate(upgradePrefab, container);
            if (!go) return;  // the engine logged the unknown template
            auto* row = go->GetComponent<UpgradeElement>();
            if (!row) {
                engine::Log::Error("Upgrades panel: template \"" + upgradePrefab + "\" has no UpgradeElement");
                engine::Destroy(go);
                return;
            }
            // Set before SetupUpgrade, so the row knows its panel while it is being filled.
            row->upgradeControllerRef = this;
            row->SetupUpgrade(info);
            // The first rows' buy buttons answer the digit keys, in panel order.
            if (auto* key = row->buyButton ? row->buyButton->GetComponent<ButtonKey>() : nullptr)
                key->buttonName = Game::Controls::BuyRow(int(upgradesElementList.size()));
            // Must come after the key is assigned: the list's size before this line is the row's
            // zero-based index.
            upgradesElementList.emplace_back(row);
        }
    }
    GiveReward();
}

} // namespace Fernwick::Menu::Upgrades
