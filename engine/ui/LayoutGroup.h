#pragma once
// Places the active children of its object in a row or a column, top-left first, in
// sibling order. Children are re-anchored to the top-left corner.
//
// Along the row: with childControlWidth the group sets each child's width (its
// LayoutElement preferred width, or 0, plus an equal share of the spare room when
// childForceExpandWidth); without it a child keeps its width, and childForceExpandWidth
// spreads the children over the row. Across the row: with childControlHeight and
// childForceExpandHeight a child fills the row's height, else it keeps its height (or
// takes its preferred one) and is placed by childAlignment. Columns work the same way
// with the axes swapped.
//
// Layout runs before input routing and before drawing in every frame where a rect below a
// canvas changed; LayoutRebuilder runs it at once when code needs the positions immediately.
// The fields are read then: set them as the group is made, or mark the rect dirty after.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void ApplyLayout();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // 0 lays out a row (along x), 1 a column (along y).
    explicit LayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;
};

} // namespace engine
