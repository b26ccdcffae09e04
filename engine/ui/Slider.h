#pragma once
// A value between minValue and maxValue set by dragging across the slider's rect. Setting
// value clamps it (and rounds it with wholeNumbers) and raises onValueChanged when it
// changed; listeners added later hear only later changes. fillRect and handleRect, when
// set, follow the value through their anchors.
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    UiEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // The value is re-clamped (and notified if it moves).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool v);
    // 0..1 across the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    RectTransform* fillRect() const { return fillRect_.Get(); }
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    WeakRef<RectTransform> fillRect_, handleRect_;
};

} // namespace engine
