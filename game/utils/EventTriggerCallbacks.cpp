#include "game/utils/EventTriggerCallbacks.h"

#include "engine/ui/Button.h"

namespace Fernwick::Utils {

void EventTriggerCallbacks::Awake() { button = GetComponent<engine::Button>(); }

void EventTriggerCallbacks::OnPointerDown(engine::PointerEventData&) {
    held_ = true;
    Pressed.Raise(this, true);
}

void EventTriggerCallbacks::OnPointerUp(engine::PointerEventData&) {
    held_ = false;
    Pressed.Raise(this, false);
}

// A hold that ends because the widget went away still ends: a rotate button hidden mid-press
// must not keep turning the model.
void EventTriggerCallbacks::OnDisable() {
    if (!held_) return;
    held_ = false;
    Pressed.Raise(this, false);
}

} // namespace Fernwick::Utils
