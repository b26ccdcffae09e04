#pragma once
// Makes its object (a settings row) one stop of the focus ring: left and right press its
// decrease and increase buttons, Enter the increase one, and those buttons are no stops.
#include "engine/core/Component.h"

namespace engine {

class Button;

class FocusStepper : public Component {
public:
    Button* decrease = nullptr;
    Button* increase = nullptr;
};

} // namespace engine
