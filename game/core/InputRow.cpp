/*
 * Answers whether one input row fires now: its type picks key or named button, its mode picks
 * held, pressed or released.
 */
#include "game/core/InputRow.h"

#include "engine/input/Input.h"

namespace Fernwick::Game {

bool InputRow::GetInput() const {
    using engine::Input;
    if (type == InputType::Key) {
        switch (GetPressed) {
        case InputButton::Press: return Input::GetKey(key);
        case InputButton::Down: return Input::GetKeyDown(key);
        case InputButton::Up: return Input::GetKeyUp(key);
        }
        // Reached only if the mode holds none of the three listed values.
        return false;
    }
    switch (GetPressed) {
    case InputButton::Press: return Input::GetButton(input);
    case InputButton::Down: return Input::GetButtonDown(input);
    case InputButton::Up: return Input::GetButtonUp(input);
    }
    return false;
}

} // namespace Fernwick::Game
