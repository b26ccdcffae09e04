#pragma once
// A scroll view: dragging moves content inside viewport (the ScrollRect's own rect when no
// viewport is set) along the enabled axes, kept so the content covers the view. The
// normalized position is 0..1 per axis: 0 shows the left / bottom end, 1 the right / top.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    bool horizontal = true;
    bool vertical = true;
    // Off: content may be dragged anywhere.
    bool clamped = true;
    UiEvent<Vec2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    RectTransform& viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = r; }

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Awake() override;

private:
    // Content bounds in the viewport's local space.
    Rect ContentBounds() const;
    // Moves content by a viewport-space offset.
    void MoveContent(Vec2 viewOffset);
    void Clamp();

    WeakRef<RectTransform> content_, viewport_;
    bool dragging_ = false;
};

} // namespace engine
