#pragma once
// A device that feeds the InputSystem: keyboard, gamepad, the window's pointer. Polled once
// at the start of each frame, before the frame's states are latched; it writes what it
// sees through the system's setters (SetKey, SetPointer, SetVirtualAxis, AddTypedText...).
namespace engine {

class InputSystem;

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(InputSystem& input) = 0;
};

} // namespace engine
