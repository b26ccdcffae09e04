/*
 * Computes a rect from its parent's rect, anchors, pivot and size, and keeps the transform's local
 * position in step with anchoredPosition_. Reads refresh first, from the topmost rect down, so
 * they reflect changes higher up. Setters refresh, store, refresh again and mark the layout dirty.
 * Moves made directly on the transform are detected through written_ and taken over as a new
 * anchored position.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

// Warns once per object name and field, since the setters may be called every frame.
bool RectTransform::Valid(Vec2 v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    static std::unordered_set<std::string> warned;
    std::string key = name() + "/" + what;
    if (warned.insert(key).second) Log::Warning("RectTransform '" + name() + "': non-finite " + what + " ignored");
    return false;
}

RectTransform* RectTransform::parentRect() const {
    auto* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The parent's rect in the parent's own space, with the origin at its pivot. Sizes are resolved
// recursively up the chain; without a parent rect the result is empty, so anchors have no effect.
Rect RectTransform::ParentRectLocal() const {
    if (auto* p = parentRect()) {
        Vec2 size = p->sizeDelta_ + (p->ParentRectLocal().size()) * (p->anchorMax_ - p->anchorMin_);
        return {-p->pivot_.x * size.x, -p->pivot_.y * size.y, size.x, size.y};
    }
    return {};
}

// The point anchoredPosition_ is measured from. In a parent of {-400, -300, 800, 600}, anchors at
// (0, 1) give (-400, 300); when the anchors differ, the pivot picks the point between them.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::RefreshSelf() const {
    // A root canvas applies the screen first, before its own position is worked out.
    if (!parentRect() && !transform().parent()) {
        if (auto* c = gameObject().GetComponent<Canvas>()) c->ApplyScreen();
    }
    Vec2 ref = AnchorReference(ParentRectLocal());
    Vec3 local = transform().localPosition();
    Vec2 cur(local.x, local.y);
    // A position other than the last one written means other code moved the transform, so that
    // move is kept. On the first run there is nothing to compare with, and anchoredPosition_ wins.
    if (hasWritten_ && cur != written_) anchoredPosition_ = cur - ref;
    Vec2 want = ref + anchoredPosition_;
    if (want != cur) transform().SetLocalPosition({want.x, want.y, local.z});
    written_ = want;
    hasWritten_ = true;
}

void RectTransform::Refresh() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    // Topmost first, because a child's reference point depends on its ancestors' sizes.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->RefreshSelf();
}

Vec2 RectTransform::anchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

// layoutDirty_ marks the rect to redo; childDirty_ on its ancestors leaves the trail by which the
// layout pass finds it.
void RectTransform::MarkLayoutDirty() {
    layoutDirty_ = true;
    // Through plain objects too: the layout pass walks down through them.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) r->childDirty_ = true;
}

// A rect that changes, comes or goes moves its siblings in a layout group: the parent is redone.
void RectTransform::MarkSiblingsDirty() {
    if (auto* p = parentRect()) p->MarkLayoutDirty();
    else MarkLayoutDirty();
}

void RectTransform::OnEnable() { MarkSiblingsDirty(); }
void RectTransform::OnDisable() { MarkSiblingsDirty(); }

void RectTransform::SetField(Vec2& field, Vec2 v, const char* what) {
    if (!Valid(v, what)) return;
    // Takes in any direct move of the transform under the old values. Without it, the refresh
    // after the change would treat that move as newer and overwrite a just-set anchoredPosition_.
    Refresh();
    field = v;
    Refresh();
    MarkSiblingsDirty();
}

void RectTransform::SetAnchorMin(Vec2 v) { SetField(anchorMin_, v, "anchorMin"); }
void RectTransform::SetAnchorMax(Vec2 v) { SetField(anchorMax_, v, "anchorMax"); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Both are checked before either is stored, so a bad value leaves the pair unchanged.
    if (!Valid(min, "anchorMin") || !Valid(max, "anchorMax")) return;
    Refresh();
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh();
    MarkSiblingsDirty();
}
void RectTransform::SetPivot(Vec2 v) { SetField(pivot_, v, "pivot"); }
void RectTransform::SetAnchoredPosition(Vec2 v) { SetField(anchoredPosition_, v, "anchoredPosition"); }
void RectTransform::SetSizeDelta(Vec2 v) { SetField(sizeDelta_, v, "sizeDelta"); }

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1) - pivot_); }

// Moves the lower-left corner and holds the upper-right one. Size 100, centred pivot, position 0:
// setting -70 instead of -50 gives size 120 and position -10, so the far edge stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    if (!Valid(v, "offsetMin")) return;
    Vec2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition_ + offset * (Vec2(1) - pivot_));
}
void RectTransform::SetOffsetMax(Vec2 v) {
    if (!Valid(v, "offsetMax")) return;
    Vec2 offset = v - offsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition_ + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1 || !std::isfinite(size)) return;
    Vec2 d = sizeDelta_;
    // sizeDelta is what the anchors do not already supply: 600 in a parent of 800 stretched from 0
    // to 1 needs -200.
    d[axis] = size - ParentRectLocal().size()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(d);
}

void RectTransform::StretchToParent(float inset) {
    Refresh();
    anchorMin_ = Vec2(0);
    anchorMax_ = Vec2(1);
    // With a centred pivot, an inset of 10 in a width of 800 leaves 780, 10 on each side.
    sizeDelta_ = Vec2(-2 * inset);
    anchoredPosition_ = Vec2(0);
    Refresh();
    MarkSiblingsDirty();
}

Rect RectTransform::rect() const {
    Refresh();
    Vec2 size = sizeDelta_ + ParentRectLocal().size() * (anchorMax_ - anchorMin_);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Mat4& m = transform().localToWorldMatrix();
    auto w = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
    // Clockwise from the bottom-left in the rect's own space.
    return {w(r.xMin(), r.yMin()), w(r.xMin(), r.yMax()), w(r.xMax(), r.yMax()), w(r.xMax(), r.yMin())};
}

// The upright box around the four corners, so for a rotated rect it is larger than the rect
// itself.
Rect RectTransform::screenRect() const {
    auto c = GetWorldCorners();
    Vec2 lo(c[0]), hi(c[0]);
    for (auto& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    Refresh();
    Vec3 p = transform().InverseTransformPoint({screen.x, screen.y, 0});
    // A transform that cannot be inverted, such as one with zero scale, may give non-finite
    // values; local is then left untouched.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // Tested in local space, so a rotated rect is hit by its true shape and not by its screenRect.
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

} // namespace engine
