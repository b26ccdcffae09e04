/*
 * Turns pointer presses on a widget into a named input button, with held_ pairing each release
 * with an earlier press.
 */
#include "game/ui/VirtualButton.h"

#include "engine/input/Input.h"

namespace Fernwick::Menu {

void VirtualButton::OnPointerDown(engine::PointerEventData&) {
    held_ = true;
    engine::Input::PressButton(buttonName);
}

void VirtualButton::OnPointerUp(engine::PointerEventData&) {
    if (!held_) return;
    held_ = false;
    engine::Input::ReleaseButton(buttonName);
}

// Hiding the widget mid-press would otherwise leave the input button down.
void VirtualButton::OnDisable() {
    if (held_) engine::Input::ReleaseButton(buttonName);
    held_ = false;
}

} // namespace Fernwick::Menu
