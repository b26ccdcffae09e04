/*
 * Runs the customization menu and sells skins. ChangeSkin is the centre: arrows, coin changes,
 * purchases and closing all go through it to redraw the skin under view. currentIndexSkin is what
 * is being looked at, while data->skinCurrentIndex is what is worn and moves only to owned skins.
 * EnableMenu switches the camera, animator and dress shops together, and OpenMenu and CloseMenu
 * add the pause and resume around it.
 */
#include "game/customization/CustomizationSkinController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/core/GameTimeController.h"
#include "game/customization/CustomizationDressController.h"
#include "game/customization/PlayerCustomization.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/skills/UpgradeData.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Menu::Customization {

// Shops that are not connected are skipped. The template body lives in this .cpp, so it can be
// used only from here.
template <class F> void CustomizationSkinController::ForEachDress(F f) {
    for (auto* shop : {hatDress, magicDress, spotDress, antlersDress})
        if (shop) f(*shop);
}

// Goes around at both ends: with 5 skins, 5 gives 0 and -1 gives 4. It does not count on in steps,
// so 7 also gives 0. An empty list has no valid index, which is why ChangeSkin returns before
// calling this.
int CustomizationSkinController::Wrap(int n) const {
    int length = data ? int(data->skins.size()) : 0;
    if (n > length - 1) n = 0;
    if (n < 0) n = length - 1;
    return n;
}

int CustomizationSkinController::CurrentDressIndex() const { return Wrap(currentIndexSkin); }

void CustomizationSkinController::Save() {
    if (saveData) saveData->Save();
}

int CustomizationSkinController::ChangeSkin(int n) {
    if (!data || data->skins.empty()) return 0;
    n = Wrap(n);
    const Skin& skin = data->skins[size_t(n)];
    if (playerSkinMaterial && skin.playerSkin) playerSkinMaterial->SetMainTexture(skin.playerSkin);
    if (buySkinButton) buySkinButton->gameObject().SetActive(!skin.bought);
    currentIndexSkin = n;
    if (priceText) priceText->text = std::to_string(skin.price);
    if (skinNameText) skinNameText->text = Localization::LocalizationService::GetTextByKey(skin.localizationKey);
    // A price equal to the coins is enough. The result matters only for unowned skins, as the
    // button is hidden for owned ones.
    if (buySkinButton) buySkinButton->interactable = moneyData && moneyData->Money() >= skin.price;
    // Looking at an owned skin already equips it. An unowned one leaves skinCurrentIndex alone, so
    // the worn skin can be restored on closing.
    if (skin.bought) {
        data->skinCurrentIndex = n;
    } else if (buySkinButton) {
        // This runs again on every redraw, for instance when the coins change. Without the removal
        // the listeners would pile up and one click would call BuySkin several times.
        buySkinButton->onClick.RemoveAllListeners();
        buySkinButton->onClick.AddListener([this] { BuySkin(); });
    }
    return n;
}

void CustomizationSkinController::BuySkin() {
    // currentIndexSkin is a public field and is not wrapped here, so its range is checked before
    // it is used.
    if (!data || !moneyData || currentIndexSkin < 0 || size_t(currentIndexSkin) >= data->skins.size()) return;
    Skin& skin = data->skins[size_t(currentIndexSkin)];
    if (skin.bought || moneyData->Money() < skin.price) return;
    moneyData->SetMoney(moneyData->Money() - skin.price);
    skin.bought = true;
    if (buySkinButton) buySkinButton->gameObject().SetActive(false);
    // Runs after bought is set, so ChangeSkin takes the owned branch and makes the new skin the
    // current one. The save at the end then includes payment, ownership and choice.
    ChangeSkin(currentIndexSkin);
    Bought.Raise();
    if (Game::GameState::instance) Game::GameState::instance->SkinBeenBought();
    Save();
}

void CustomizationSkinController::EnableMenu(bool v) {
    if (customizationMenu) customizationMenu->SetActive(v);
    if (v) {
        if (imageCamera) imageCamera->SetEnabled(true);
        ForEachDress([](CustomizationDressController& s) { s.Refresh(true); });
        // The game is paused while the menu is open, so the menu deer must run on unscaled time to
        // keep moving.
        if (customizationCharAnimator) customizationCharAnimator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    } else {
        if (imageCamera) imageCamera->SetEnabled(false);
        // The deer in the world is dressed from the stored choices, not from what was under view
        // in the menu.
        if (playerCustomization) playerCustomization->SetCustomization();
        ForEachDress([](CustomizationDressController& s) { s.Refresh(false); });
        if (customizationCharAnimator)
            customizationCharAnimator->updateMode = engine::AnimatorUpdateMode::AnimatePhysics;
    }
}

bool CustomizationSkinController::isOpen() const { return customizationMenu && customizationMenu->activeSelf(); }

void CustomizationSkinController::OpenMenu() {
    EnableMenu(true);
    if (gameTime) gameTime->Pause();
}

void CustomizationSkinController::CloseMenu() {
    Save();
    EnableMenu(false);
    if (gameTime) gameTime->Resume();
    // Drops the browsing position: looking at unowned skin 3 while wearing 1 sets the index back
    // to 1.
    if (data) currentIndexSkin = data->skinCurrentIndex;
    // The skin under view may have been unowned: the menu deer goes back to the worn one.
    ChangeSkin(currentIndexSkin);
    if (customizationRect) {
        // Shrinks to nothing at once, then grows to full size over 0.5 seconds after a 0.3 second
        // wait, independent of the game's time scale.
        customizationRect->SetLocalScale(engine::Vec3(0));
        engine::Tween::Scale(*customizationRect, 1, 0.5f).SetDelay(0.3f).SetUnscaledTime();
    }
}

int32_t CustomizationSkinController::VideoRewardCoins() {
    int32_t level = 0;
    if (auto* root = Data::GameData::Instance(); root && root->upgradeData)
        level = root->upgradeData->LevelOf(Upgrades::UpgradeData::ECONOMY_UPGRADE_NAME);
    // Levels 0 and 1 pay 40 coins, level 2 pays 80 and level 3 pays 120. Without upgrade data the
    // level stays 0.
    return REWARD_COINS * (level >= 2 ? level : 1);
}

void CustomizationSkinController::GiveVideoReward() {
    if (moneyData) moneyData->SetMoney(moneyData->Money() + VideoRewardCoins());
}

void CustomizationSkinController::Start() {
    if (auto* root = Data::GameData::Instance()) {
        data = root->customiztionData.get();
        moneyData = root->moneyData.get();
        saveData = root->saveData;
    }
    if (customizationElement)
        customizationElement->onClick.AddListener([this] {
            CloseMenu();
            Save();
        });
    if (customizationButton) customizationButton->onClick.AddListener([this] { OpenMenu(); });
    // Each coin change redraws the skin under view, so the buy button follows the balance. The
    // callback holds this, so OnDestroy resets the subscription.
    if (moneyData) moneySubscription_ = moneyData->MoneyChanged.Subscribe([this] { RedrawItems(); });
    // The material must be found before the first ChangeSkin below, which writes the worn skin's
    // texture into it.
    if (playerModelTransform)
        if (auto* smr = playerModelTransform->gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
            playerSkinMaterial = smr->material();
    if (rightButtonChangeSkin) rightButtonChangeSkin->onClick.AddListener([this] { ChangeSkin(currentIndexSkin + 1); });
    if (leftButtonChangeSkin) leftButtonChangeSkin->onClick.AddListener([this] { ChangeSkin(currentIndexSkin - 1); });
    if (data) currentIndexSkin = data->skinCurrentIndex;
    ChangeSkin(currentIndexSkin);
    // Brings menu, camera, animator and shops into the closed state without the save and resume
    // that CloseMenu adds.
    EnableMenu(false);
    if (reward) reward([this] { GiveVideoReward(); });
}

void CustomizationSkinController::OnDestroy() { moneySubscription_.Reset(); }

} // namespace Fernwick::Menu::Customization
