#include "game/ads/RewardVideoButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/ads/AdController.h"
#include "game/ads/ButtonInterractibleAnimation.h"

namespace Fernwick::Ad {

RewardVideoButton* RewardVideoButton::Attach(engine::GameObject& buttonObject, std::function<void()> reward) {
    auto* self = buttonObject.GetComponent<RewardVideoButton>();
    if (!self) self = buttonObject.AddComponent<RewardVideoButton>();
    if (!buttonObject.GetComponent<ButtonInterractibleAnimation>())
        buttonObject.AddComponent<ButtonInterractibleAnimation>();
    if (reward) self->SetReward(std::move(reward));
    return self;
}

void RewardVideoButton::OnEnable() {
    button = GetComponent<engine::Button>();
    if (button) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { ShowIncentivized(); });
    } else {
        engine::Log::Warning("Reward button \"" + gameObject().name() + "\" has no Button; it cannot be pressed");
    }
    watched_.Reset();
    if (auto* net = AdController::Network()) watched_ = net->SubscribeUserWatchedRewardedVideo([this] { GiveReward(); });
    rewardButtons = engine::FindObjectsOfType<RewardVideoButton>();
    for (auto* b : rewardButtons) b->activated = false;
}

void RewardVideoButton::OnDisable() {
    watched_.Reset();
    activated = false;
}

void RewardVideoButton::ShowIncentivized() {
    // The list is of this screen's enabling; buttons enabled since may be missing, and
    // buttons gone since must not be touched.
    rewardButtons = engine::FindObjectsOfType<RewardVideoButton>();
    for (auto* b : rewardButtons) b->activated = false;
    activated = true;
    // A network that came up after this button was enabled is listened to now.
    if (!watched_)
        if (auto* net = AdController::Network()) watched_ = net->SubscribeUserWatchedRewardedVideo([this] { GiveReward(); });
    AdController::ShowIncentivized();
}

void RewardVideoButton::GiveReward() {
    const bool mine = activated;
    activated = false;
    if (!mine) return;
    if (RewardAction) RewardAction();
    else engine::Log::Warning("Reward button \"" + gameObject().name() + "\" has no reward set; the video paid nothing");
}

void RewardVideoButton::Update() {
    if (!button) return;
    // Clickable only with a video ready, in every build (the offline network needs no test mode).
    auto* net = AdController::Network();
    button->interactable = net && net->IncentivizedLoaded();
}

} // namespace Fernwick::Ad
