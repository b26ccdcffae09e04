/*
 * Passes ad requests from static calls to the adapter held by the run's controller. Start picks
 * and initialises that adapter once; requests made before then are logged and dropped.
 */
#include "game/ads/AdController.h"

#include "engine/core/Log.h"
#include "game/ads/HouseAdNetwork.h"

namespace Fernwick::Ad {

IAdNetwork* AdController::Network() {
    auto* controller = Instance();
    return controller ? controller->ad : nullptr;
}

void AdController::ShowInterstitial() {
    if (auto* net = Network()) net->ShowInterstitial();
    else engine::Log::Warning("Ads: no ad network yet; the interstitial is skipped");
}

void AdController::ShowIncentivized() {
    if (auto* net = Network()) net->ShowIncentivized();
    else engine::Log::Warning("Ads: no ad network yet; the rewarded video is skipped");
}

void AdController::Start() {
    if (!IsInstance() || started_) return;
    started_ = true;
    // An adapter set beforehand wins; the house network only fills the gap.
    if (!ad) ad = HouseAdNetwork::Instance();
    if (!ad) {
        engine::Log::Error("Ads: no ad network in this run; ads stay off");
        return;
    }
    ad->Init();
}

} // namespace Fernwick::Ad
