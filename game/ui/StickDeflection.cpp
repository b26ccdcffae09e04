#include "game/ui/StickDeflection.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace Fernwick::Menu {

void StickDeflection::LateUpdate() {
    engine::Joystick* stick = stick_.Get();
    // A finger on the stick places the knob itself.
    if (!stick || stick->isHeld() || !stick->knob()) return;
    engine::Vec2 v(stick->useX ? engine::Input::GetAxis(stick->horizontalAxisName) : 0.0f,
                   stick->useY ? engine::Input::GetAxis(stick->verticalAxisName) : 0.0f);
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = engine::Vec2(0);
    // Diagonal keys read (1, 1): the knob stays on the stick's rim.
    const float len = glm::length(v);
    if (len > 1) v /= len;
    const float range = std::isfinite(stick->movementRange) ? stick->movementRange : 0.0f;
    stick->knob()->SetAnchoredPosition(v * range);
}

} // namespace Fernwick::Menu
