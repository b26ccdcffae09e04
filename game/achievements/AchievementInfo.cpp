/*
 * Fills one achievement row and handles the claim made from it. Setup binds the row to an
 * achievement and picks one of three looks: in progress, reached with a reward to claim, or
 * already claimed. Only the second look gets a click listener, which leads through OnClaim to
 * Claim. After a paid claim the controller refills the whole panel, so the row does not redraw
 * itself.
 */
#include "game/achievements/AchievementInfo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementController.h"
#include "game/core/GameState.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/ui/LocalizationService.h"
#include "engine/nrbf/Json.h"

namespace Fernwick::Data::Achievement {

using Localization::LocalizationService;

void AchievementInfo::Setup(AchievementController* owner, Achievement* achieve) {
    controller = owner;
    achievement_ = achieve;
    if (!achieve) return;
    gameObject().SetName(ROW_PREFIX + achieve->achievementName);
    if (avatar) {
        avatar->overrideSprite = achieve->sprite;
        avatar->preserveAspect = true;
    }
    if (achiveName) achiveName->text = LocalizationService::GetTextByKey(achieve->achievementName);
    if (description) description->text = LocalizationService::GetTextByKey(achieve->description);
    if (rewardGO) rewardGO->SetActive(false);
    if (achieveButton) {
        achieveButton->gameObject().SetName(CLAIM_BUTTON_PREFIX + achieve->achievementName);
        // A row set up twice must not keep the listener of its earlier achievement.
        achieveButton->onClick.RemoveAllListeners();
    }

    // The acquired test keeps a claimed row checked whatever Reached() says. An unfinished one
    // shows its progress instead, such as 3/10.
    if (achieve->Reached() || achieve->acquired) {
        if (currentValuesText) currentValuesText->gameObject().SetActive(false);
        if (checkMark) checkMark->SetActive(true);
        if (!achieve->acquired) {
            if (buttonImage) buttonImage->SetColor(buttonColorWhenNotAcquiredAchieve);
            if (rewardText) rewardText->text = std::to_string(achieve->reward);
            if (rewardGO) rewardGO->SetActive(true);
            if (achieveButton) achieveButton->onClick.AddListener([this] { OnClaim(); });
        }
    } else {
        if (currentValuesText) {
            currentValuesText->gameObject().SetActive(true);
            currentValuesText->text =
                std::to_string(achieve->achievementVal) + "/" + std::to_string(achieve->needAchievementVal);
        }
        if (checkMark) checkMark->SetActive(false);
    }
}

bool AchievementInfo::Claim(Achievement& a) {
    if (!a.Claimable()) return false;
    auto* root = GameData::Instance();
    if (!root || !root->moneyData) {
        engine::Log::Error("Achievement " + a.achievementName + ": no money data; the reward waits");
        return false;
    }
    // Added in 64 bits so the sum cannot overflow before the cap: 2147483600 coins plus a reward
    // of 100 is stored as 2147483647.
    const int64_t total = int64_t(root->moneyData->Money()) + a.reward;
    root->moneyData->SetMoney(total > INT32_MAX ? INT32_MAX : int32_t(total));
    a.acquired = true;
    if (Game::GameState::trace)
        Game::GameState::trace("AchievementClaimed", engine::nrbf::JsonQuote(a.achievementName));
    // Last, so the save comes after both the payment and the claimed mark; saving between them
    // could keep one without the other.
    if (root->saveData) root->saveData->Save();
    return true;
}

void AchievementInfo::OnClaim() {
    if (!achievement_ || !Claim(*achievement_)) return;
    if (achieveButton) achieveButton->onClick.RemoveAllListeners();
    // With no button there is nothing to animate, so the panel is refilled at once.
    if (!achieveButton) {
        if (controller) controller->FillContainerWithData();
        return;
    }
    achieveButton->gameObject().SetActive(true);
    engine::Transform& t = achieveButton->transform();
    AchievementController* owner = controller;
    // The refill waits for the end of the bounce. Unscaled time lets it play while the game is
    // paused.
    engine::Tween::Scale(t, engine::Vec3(1.1f, 1.1f, t.localScale().z), 1)
        .SetEase(engine::Ease::OutElastic)
        .SetLoops(2)
        .SetUnscaledTime()
        .SetLink(this)
        .OnComplete([&t, owner] {
            t.SetLocalScale(1);
            if (owner) owner->FillContainerWithData();
        });
}

} // namespace Fernwick::Data::Achievement
