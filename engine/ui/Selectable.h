#pragma once
// Base of the widgets a player operates (Button, Slider, Toggle, InputField). A widget that
// is not interactable still blocks the pointer but ignores it.
//
// The state tint (normal, pressed, disabled) is a separate multiplier the renderer applies
// on top of the target graphic's own colour, so code and tweens that set that colour are
// never overwritten by the widget.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    ColorBlock colors;

    // Interactable and enabled on an active object.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Color tintColor() const;

    // Defaults to the Graphic on the same object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic when it is an Image.
    Image* image() const;
    RectTransform& rectTransform() const;

    // The EventSystem's selection moved to / away from this widget.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override;

private:
    mutable WeakRef<Graphic> targetGraphic_;
    bool pressed_ = false;
};

} // namespace engine
