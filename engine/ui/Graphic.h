#pragma once
// Base of everything the UI draws. A graphic takes pointer hits inside its rect when it is
// enabled on an active object and raycastTarget is set; clear raycastTarget to let the
// pointer through to what lies below.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(const Color& c);

    RectTransform& rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;
    // Whether a pointer at this screen position hits this graphic.
    virtual bool RaycastHit(Vec2 screen) const;

    void Awake() override;

private:
    Color color_ = Color::White();
};

} // namespace engine
