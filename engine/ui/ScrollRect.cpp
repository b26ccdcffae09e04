/*
 * Scrolls by shifting the content's anchored position while the viewport stays put. Dragging and
 * setting a normalized position both work out an offset in the viewport's local space and hand it
 * to MoveContent, which converts it to the units of the content's parent. A drag is clamped
 * afterwards, while SetNormalizedPosition limits its input instead. Both compare the normalized
 * position before and after the move and raise onValueChanged only if it differs.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::Awake() { RectTransform::Of(gameObject()); }

RectTransform& ScrollRect::viewport() const {
    if (auto* v = viewport_.Get()) return *v;
    return RectTransform::Of(gameObject());
}

// Takes the minimum and maximum over all four corners, so content rotated against the viewport
// still gets an upright box. Without content the result is a default Rect.
Rect ScrollRect::ContentBounds() const {
    auto* c = content_.Get();
    if (!c) return {};
    auto corners = c->GetWorldCorners();
    const Transform& vt = viewport().transform();
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (auto& w : corners) {
        Vec2 p(vt.InverseTransformPoint(w));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

void ScrollRect::MoveContent(Vec2 viewOffset) {
    auto* c = content_.Get();
    if (!c || viewOffset == Vec2(0)) return;
    // Viewport units → content parent units.
    Vec3 world = viewport().transform().TransformDirection(Vec3(viewOffset, 0)) *
                 viewport().transform().lossyScale();
    // Used unconverted when the content has no parent, or when dividing by the parent's scale
    // gives a non-finite result, as a zero scale can.
    Vec2 local = viewOffset;
    if (auto* p = c->transform().parent()) {
        Vec3 d = p->InverseTransformDirection(world) / p->lossyScale();
        if (std::isfinite(d.x) && std::isfinite(d.y)) local = Vec2(d);
    }
    c->SetAnchoredPosition(c->anchoredPosition() + local);
}

void ScrollRect::Clamp() {
    if (!clamped || !content_) return;
    Rect view = viewport().rect(), cont = ContentBounds();
    Vec2 offset(0);
    for (int a = 0; a < 2; ++a) {
        float vMin = view.min()[a], vMax = view.max()[a], cMin = cont.min()[a], cMax = cont.max()[a];
        if (cMax - cMin <= vMax - vMin) {
            // Smaller than the view: pinned to its top-left end.
            offset[a] = a == 0 ? vMin - cMin : vMax - cMax;
        } else if (cMin > vMin) {
            // Gap at the low end: content 20..320 in a view of 0..100 moves by -20 to 0..300.
            offset[a] = vMin - cMin;
        } else if (cMax < vMax) {
            // Gap at the high end: content -250..50 in a view of 0..100 moves by +50 to -200..100.
            offset[a] = vMax - cMax;
        }
    }
    MoveContent(offset);
}

Vec2 ScrollRect::normalizedPosition() {
    Rect view = viewport().rect(), cont = ContentBounds();
    Vec2 out(0);
    for (int a = 0; a < 2; ++a) {
        // The distance the content can travel. With a view of 0..100 and content at -50..250 it is
        // 200, and the position is (0 + 50) / 200 = 0.25.
        float range = cont.size()[a] - view.size()[a];
        if (range <= 0) out[a] = view.min()[a] > cont.min()[a] ? 1.0f : 0.0f;
        else out[a] = std::clamp((view.min()[a] - cont.min()[a]) / range, 0.0f, 1.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    if (!content_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    Rect view = viewport().rect(), cont = ContentBounds();
    Vec2 offset(0);
    for (int a = 0; a < 2; ++a) {
        float range = cont.size()[a] - view.size()[a];
        if (range <= 0) continue;
        // The inverse of normalizedPosition: 0.25 with a range of 200 and a view starting at 0
        // puts the content's low edge at -50.
        float wantMin = view.min()[a] - std::clamp(p[a], 0.0f, 1.0f) * range;
        offset[a] = wantMin - cont.min()[a];
    }
    Vec2 before = normalizedPosition();
    MoveContent(offset);
    if (normalizedPosition() != before) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content_) return;
    // Screen pixels → viewport units.
    Vec3 d = viewport().transform().InverseTransformDirection(Vec3(e.delta, 0)) / viewport().transform().lossyScale();
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return;
    // A disabled axis gets no drag movement, though Clamp below can still shift it.
    Vec2 offset(horizontal ? d.x : 0, vertical ? d.y : 0);
    Vec2 before = normalizedPosition();
    MoveContent(offset);
    Clamp();
    Vec2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::OnEndDrag(PointerEventData& e) { dragging_ = false; }

} // namespace engine
