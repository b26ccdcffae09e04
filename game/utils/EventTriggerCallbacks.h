#pragma once
// Reports press and release of a widget, for hold-to-act buttons: pointer down raises
// Pressed(sender, true), pointer up Pressed(sender, false). Added after the widget on its
// object, so the widget has handled the event first.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Button;
}

namespace Fernwick::Utils {

class EventTriggerCallbacks : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
public:
    engine::Button* button = nullptr;  // the button on the same object, taken at creation
    engine::Event<EventTriggerCallbacks*, bool> Pressed;

    bool isHeld() const { return held_; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    bool held_ = false;
};

} // namespace Fernwick::Utils
