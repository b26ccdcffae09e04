#pragma once
// Makes its object (a settings row, a shop row) one stop of the focus ring: left and right press
// its decrease and increase buttons, Enter its press button (a shop's Buy) or, with none, the
// increase one; those buttons are no stops of their own.
#include "engine/core/Component.h"

namespace engine {

class Button;

class FocusStepper : public Component {
public:
    Button* decrease = nullptr;
    Button* increase = nullptr;
    Button* press = nullptr;
};

} // namespace engine
