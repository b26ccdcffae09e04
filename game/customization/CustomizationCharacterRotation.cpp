/*
 * Turns the object by a small step each frame while a button is held. Both buttons report to
 * OnPressed, which swaps the one running Turn routine, and that routine loops until it is stopped.
 */
#include "game/customization/CustomizationCharacterRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/utils/EventTriggerCallbacks.h"

namespace Fernwick::Menu::Customization {

void CustomizationCharacterRotation::Start() {
    if (rightButton)
        rightSubscription_ = rightButton->Pressed.Subscribe([this](Utils::EventTriggerCallbacks* b, bool p) { OnPressed(b, p); });
    if (leftButton)
        leftSubscription_ = leftButton->Pressed.Subscribe([this](Utils::EventTriggerCallbacks* b, bool p) { OnPressed(b, p); });
}

void CustomizationCharacterRotation::OnDestroy() {
    rightSubscription_.Reset();
    leftSubscription_.Reset();
}

void CustomizationCharacterRotation::OnPressed(Utils::EventTriggerCallbacks* button, bool pressed) {
    // Any event ends the current turn first, so two turns never run together: pressing the second
    // button takes over, and releasing either one stops the turning.
    StopRoutine(StartRotationCr);
    if (!pressed) return;
    StartRotationCr = StartRoutine(Turn(button == rightButton ? Rotate::Conterclockwise : Rotate::Clockwise));
}

engine::Routine CustomizationCharacterRotation::Turn(Rotate direction) {
    while (true) {
        if (rotationObj) {
            // A fixed step per frame, whatever the frame took: the turn follows the frame rate.
            float step = direction == Rotate::Conterclockwise ? rotationSpeed * engine::Time::fixedUnscaledDeltaTime()
                                                              : -rotationSpeed * engine::Time::fixedDeltaTime();
            // At a fixed step of 0.02 s, a speed of 90 gives 1.8 degrees per frame. Clockwise is
            // the negative turn about y.
            rotationObj->SetLocalRotation(rotationObj->localRotation() * engine::math::Euler(0, step, 0));
        }
        co_await engine::NextFrame();
    }
}

} // namespace Fernwick::Menu::Customization
