/*
 * Wires a settings button so that each click looks up the current ad network and asks it for the
 * consent form, or logs when there is none.
 */
#include "game/ads/OpenGDPRSettings.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/ads/AdController.h"

namespace Fernwick::Ad {

void OpenGDPRSettings::Start() {
    // A button assigned beforehand wins over the one on this object.
    if (!openGDPRSettingsButton) openGDPRSettingsButton = GetComponent<engine::Button>();
    if (!openGDPRSettingsButton) {
        engine::Log::Warning("Ad settings entry: no button to wire");
        return;
    }
    openGDPRSettingsButton->onClick.AddListener([] {
        if (auto* net = AdController::Network()) net->ShowConsentManager();
        else engine::Log::Warning("Ad settings entry: no ad network in this run");
    });
}

} // namespace Fernwick::Ad
