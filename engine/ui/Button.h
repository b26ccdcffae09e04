#pragma once
// A clickable widget: a click (press and release over it) raises onClick while it is
// interactable. onClick.Invoke() presses it from code.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

} // namespace engine
