/*
 * Gives the same reward call to each listed video button at start, passing over null entries.
 */
#include "game/ads/RewardController.h"

#include "game/ads/RewardVideoButton.h"
#include "game/skills/UpgradeController.h"

namespace Fernwick::Rewards {

void RewardController::Start() {
    for (auto* button : buttons)
        if (button) button->SetReward([] { Menu::Upgrades::UpgradeController::PayVideoReward(); });
}

} // namespace Fernwick::Rewards
