#pragma once
// The layout of a UI object inside its parent's rectangle.
//
// The anchors (fractions of the parent rect) give a reference box; sizeDelta is this rect's
// size minus that box's size, anchoredPosition the pivot's offset from the anchor point.
// The pivot lands in the GameObject's transform as its local position, so scale tweens,
// world moves and sibling order all act through the ordinary Transform; moving the
// transform directly updates anchoredPosition to match.
//
// Under a root Canvas world space is screen pixels (origin bottom-left, y up), so
// screenRect() is the rectangle a pointer is tested against.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

class RectTransform : public Component {
public:
    // The object's RectTransform, added if missing.
    static RectTransform& Of(GameObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Edge offsets from the anchor box: lower-left and upper-right.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets width (axis 0) or height (axis 1) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretch to fill the parent with the given insets (all 0: exactly the parent).
    void StretchToParent(float inset = 0);

    // In local space: the pivot is the origin.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space (pixels under a canvas).
    std::array<Vec3, 4> GetWorldCorners() const;
    // Bounds of the world corners.
    Rect screenRect() const;
    // False when the transform cannot be inverted (zero scale).
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    RectTransform* parentRect() const;
    // Brings this rect and its ancestors up to date (parent sizes, moved transforms).
    void Refresh() const;
    // Asks the next layout pass to redo this rect and everything below it. The setters and
    // switching UI objects on or off do it; code that changes what a layout reads in
    // another way (a layout group's fields after its first frame) calls it.
    void MarkLayoutDirty();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;
    friend class LayoutRebuilder;
    void RefreshSelf() const;
    Rect ParentRectLocal() const;
    Vec2 AnchorReference(const Rect& parent) const;
    bool Valid(Vec2 v, const char* what) const;
    // A valid value goes in between two refreshes: outside moves are taken in before it.
    void SetField(Vec2& field, Vec2 v, const char* what);
    void MarkSiblingsDirty();

    Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{0};
    mutable Vec2 written_{0};  // the local position last written, to notice outside moves
    mutable bool hasWritten_ = false;
    // Layout pass bookkeeping: this subtree needs a refresh; something below this one does.
    bool layoutDirty_ = true;
    bool childDirty_ = false;
};

} // namespace engine
