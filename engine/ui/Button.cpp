/*
 * Passes a left click on to onClick while interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine
