#pragma once
// One pulse of a button when it becomes clickable (a rewarded video became ready).
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace Fernwick::Ad {

class ButtonInterractibleAnimation : public engine::Component {
public:
    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr float PULSE_HALF = 0.3f;  // seconds up, then as long back down

    engine::Button* button = nullptr;
    bool lastFrameInterractible = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace Fernwick::Ad
