/*
 * Keeps the graphic's enabled state in step with isOn_ by calling Show from each setter. Clicks go
 * through SetIsOn, which updates the graphic before it notifies listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Show() {
    if (auto* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    Show();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    Show();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) SetIsOn(!isOn_);
}

} // namespace engine
