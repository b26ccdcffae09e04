#pragma once
// A screen area in which the on-screen stick appears where the thumb lands: a press moves the
// stick's base and knob under the finger and makes that its start place; drags and the
// release go to the stick unchanged.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Joystick;
class RectTransform;
}

namespace Fernwick::Utils {

class JoystickTouchArea : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
public:
    engine::Joystick* joystick = nullptr;
    engine::RectTransform* backJoystick = nullptr;  // the stick's base image

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

} // namespace Fernwick::Utils
