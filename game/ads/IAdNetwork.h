#pragma once
// What the game needs of an ad network: whether an ad of each kind is ready, showing it, and
// word that a rewarded video was watched to the end. Game code reaches the network only
// through AdController, so another adapter (a real mediation SDK) can take the offline
// one's place without a change elsewhere.
#include <functional>

#include "engine/core/Event.h"

namespace Fernwick::Ad {

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    virtual bool IncentivizedLoaded() const = 0;
    virtual bool InterstitialLoaded() const = 0;
    // Raised once per rewarded video watched to the end; never for one closed early.
    [[nodiscard]] virtual engine::Subscription SubscribeUserWatchedRewardedVideo(std::function<void()> handler) = 0;
    // Asks for consent when none is stored, then makes ads ready. Called once per run.
    virtual void Init() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowIncentivized() = 0;
    // Shows the consent form again (the settings entry), whatever was answered before.
    virtual void ShowConsentManager() = 0;
};

} // namespace Fernwick::Ad
