/*
 * Turns pointer events and the enabled state into a pressed flag and a tint. A left press counts
 * only while interactable, but a left release clears the flag regardless, and so does disabling
 * the component.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() { RectTransform::Of(gameObject()); }

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

Color Selectable::tintColor() const {
    // Tested first, so a widget made non-interactable in mid-press shows the disabled colour.
    if (!IsInteractable()) return colors.disabledColor;
    return pressed_ ? colors.pressedColor : colors.normalColor;
}

Graphic* Selectable::targetGraphic() const {
    // Looked up again whenever the weak reference is empty, hence the mutable field.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    return targetGraphic_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic()); }

RectTransform& Selectable::rectTransform() const { return RectTransform::Of(gameObject()); }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (IsInteractable() && e.button == PointerButton::Left) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button == PointerButton::Left) pressed_ = false;
}

void Selectable::OnDisable() { pressed_ = false; }

} // namespace engine
