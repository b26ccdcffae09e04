/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle rects. Pointer
 * presses and drags become a 0..1 fraction, then a value, and end in Set like the other ways of
 * changing the value. Set cleans the value, drops repeats, updates the visuals and only then
 * notifies, so listeners see the rects already moved.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clean(float v) const {
    // The bounds may be given in reverse order, and std::clamp needs the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    // Has to come before Clean, since clamping lets NaN through.
    if (!std::isfinite(v)) {
        static std::unordered_set<std::string> warned;  // once per object name
        if (warned.insert(name()).second) Log::Warning("Slider '" + name() + "': non-finite value ignored");
        return;
    }
    v = Clean(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == min_) return;
    min_ = v;
    Set(value_, true);
    // Needed even when the value stays the same, because its fraction moves with the range: with a
    // minimum of 0, 5 is at 0.5 for a maximum of 10 but at 0.25 for 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == max_) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == whole_) return;
    whole_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // Avoids dividing zero by zero on an empty range.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float t = normalizedValue();
    if (auto* f = fillRect_.Get()) {
        Vec2 lo(0), hi(1);
        // At t = 0.25 the fill spans 0.75..1 when reversed and 0..0.25 otherwise.
        if (reversed) lo[axis] = 1 - t;
        else hi[axis] = t;
        f->SetAnchors(lo, hi);
    }
    if (auto* h = handleRect_.Get()) {
        Vec2 lo(0), hi(1);
        // Equal anchors along the axis make the handle a moving point there, while across the axis
        // it stays anchored to the full 0..1.
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        h->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    if (!IsInteractable() || e.button != PointerButton::Left) return;
    // The handle travels in its parent's rect when there is a handle, else in ours.
    RectTransform* area = &rectTransform();
    if (auto* h = handleRect_.Get(); h && h->parentRect()) area = h->parentRect();
    Vec2 local;
    if (!area->ScreenPointToLocal(e.position, local)) return;
    Rect r = area->rect();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float size = vertical ? r.height : r.width;
    if (size <= 0) return;
    // Local coordinates start at the pivot, so the low edge is subtracted: in a 200 wide rect with
    // a centred pivot, x = 50 gives (50 + 100) / 200 = 0.75, or 0.25 when reversed. Positions
    // outside the rect are clamped by SetNormalizedValue.
    float t = vertical ? (local.y - r.yMin()) / size : (local.x - r.xMin()) / size;
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The override hides the base handler, which records the pressed state for the tint.
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

} // namespace engine
