#pragma once
// The settings entry that brings the ad consent form back, so the player can change the
// answer given on the first launch.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace Fernwick::Ad {

class OpenGDPRSettings : public engine::Component {
public:
    engine::Button* openGDPRSettingsButton = nullptr;

    void Start() override;
};

} // namespace Fernwick::Ad
