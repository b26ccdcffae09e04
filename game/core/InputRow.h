#pragma once
// One row of the deer's input table: a named virtual button or a key, read as held, went
// down this frame, or released this frame.
#include <string>

#include "engine/input/KeyCode.h"

namespace Fernwick::Game {

enum class InputType { Input, Key };
enum class InputButton { Press, Down, Up };

struct InputRow {
    bool active = true;
    std::string name;
    InputType type = InputType::Input;
    std::string input;  // virtual button name, for InputType::Input
    engine::KeyCode key = engine::KeyCode::None;
    InputButton GetPressed = InputButton::Press;

    bool GetInput() const;
};

} // namespace Fernwick::Game
