#pragma once
// An on-screen stick. Put it on the touch area (or the base); presses and drags on it or
// its children move the knob within movementRange canvas units of the base's centre and
// write the offset, scaled to -1..1, to the named virtual axes through Input. Releasing
// (or disabling) recentres the knob and zeroes the axes.
//
// With moveToTouch the base (and knob) jump to where the press lands and go back to the
// start position on release; SetStartPosition moves that rest place.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    float movementRange = 100;
    bool useX = true;
    bool useY = true;
    bool moveToTouch = false;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    RectTransform* base() const { return base_.Get(); }
    RectTransform* knob() const { return knob_.Get(); }
    // The base's anchored position at rest is taken as the start position.
    void SetBase(RectTransform* base);
    void SetKnob(RectTransform* knob);
    Vec2 startPosition() const { return start_; }
    void SetStartPosition(Vec2 anchoredPosition);
    // The last value written, -1..1 per axis.
    Vec2 value() const { return value_; }
    bool isHeld() const { return held_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

private:
    void Follow(Vec2 screen);
    void Write(Vec2 v);
    void Recentre();

    WeakRef<RectTransform> base_, knob_;
    Vec2 start_{0};
    Vec2 value_{0};
    bool held_ = false;
};

} // namespace engine
