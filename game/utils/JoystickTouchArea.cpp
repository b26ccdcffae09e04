/*
 * Moves an on-screen stick to the pressed point and then passes the pointer events on to it. The
 * press does the placing, so it has to come before the drags that are measured from it.
 */
#include "game/utils/JoystickTouchArea.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace Fernwick::Utils {

namespace {
// The screen point in the parent space of `rect`, where its local position lives.
bool ToParentSpace(engine::RectTransform& rect, engine::Vec2 screen, engine::Vec3& out) {
    // Without a parent, local and world space are the same, so the screen point is used as it is.
    engine::Transform* space = rect.transform().parent();
    out = space ? space->InverseTransformPoint(engine::Vec3(screen, 0)) : engine::Vec3(screen, 0);
    return std::isfinite(out.x) && std::isfinite(out.y);
}
} // namespace

void JoystickTouchArea::OnPointerDown(engine::PointerEventData& e) {
    if (!joystick) return;
    engine::RectTransform* base = backJoystick ? backJoystick : joystick->base();
    engine::Vec3 p;
    if (base && ToParentSpace(*base, e.position, p)) {
        base->transform().SetLocalPosition({p.x, p.y, base->transform().localPosition().z});
        // Read after the move, so the start place is the new position.
        joystick->SetStartPosition(base->anchoredPosition());
    }
    // Converted only after the base has moved: if the knob hangs under the base, its parent space
    // has moved too.
    if (engine::RectTransform* knob = joystick->knob()) {
        engine::Vec3 k;
        if (ToParentSpace(*knob, e.position, k))
            knob->transform().SetLocalPosition({k.x, k.y, knob->transform().localPosition().z});
    }
    joystick->OnPointerDown(e);
}

void JoystickTouchArea::OnDrag(engine::PointerEventData& e) {
    if (joystick) joystick->OnDrag(e);
}

void JoystickTouchArea::OnPointerUp(engine::PointerEventData& e) {
    if (joystick) joystick->OnPointerUp(e);
}

} // namespace Fernwick::Utils
