#include "game/ads/ButtonInterractibleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace Fernwick::Ad {

void ButtonInterractibleAnimation::Start() {
    if (!button) button = GetComponent<engine::Button>();
}

void ButtonInterractibleAnimation::OnEnable() {
    // Shown again while clickable: it pulses again on the next frame.
    if (button && button->interactable) lastFrameInterractible = false;
}

void ButtonInterractibleAnimation::Update() {
    if (!button) return;
    const bool now = button->interactable;
    if (now && !lastFrameInterractible) {
        engine::Transform& t = transform();
        // On real time: the screens that offer videos pause the game.
        engine::Tween::Scale(t, PULSE_SCALE, PULSE_HALF)
            .SetUnscaledTime()
            .SetLink(&gameObject())
            .OnComplete([&t] { engine::Tween::Scale(t, 1.0f, PULSE_HALF).SetUnscaledTime().SetLink(&t.gameObject()); });
    }
    lastFrameInterractible = now;
}

} // namespace Fernwick::Ad
