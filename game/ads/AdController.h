#pragma once
// The one way game code asks for ads. Run-long; on its first frame it takes the adapter in
// use (the offline house network unless another was handed in) and starts it.
#include "game/ads/IAdNetwork.h"
#include "game/utils/Singleton.h"

namespace Fernwick::Ad {

class AdController : public Utils::Singleton<AdController> {
public:
    // The adapter in use; null until the first frame unless set by whoever builds the
    // controller (a mediation SDK adapter goes here).
    IAdNetwork* ad = nullptr;

    // The network of the run's controller, or null when there is none yet.
    static IAdNetwork* Network();
    // Both do nothing (and log) while there is no network.
    static void ShowInterstitial();
    static void ShowIncentivized();

    void Start() override;

private:
    bool started_ = false;
};

} // namespace Fernwick::Ad
